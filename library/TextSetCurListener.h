#pragma once

// The page that opened a TextSetCurCont: told whether OK (with the chosen
// host program slot) or CANCEL was pressed.
class textSetCurListener
{
public:
    virtual ~textSetCurListener() = default;
    virtual void setCurrentAccepted (int slot) = 0;
    virtual void setCurrentCancelled() = 0;
};
