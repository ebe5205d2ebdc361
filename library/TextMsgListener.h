#pragma once

// The page that asked a question in a TextInputCont: told which answer
// button was pressed, with the question's request and sub code.
class textmsgListener
{
public:
    virtual ~textmsgListener() = default;
    virtual void textMsgAccepted (int requestCode, int subCode) = 0;
    virtual void textMsgDeclined (int requestCode, int subCode) = 0;
    virtual void textMsgCancelled (int requestCode, int subCode) = 0;
};
