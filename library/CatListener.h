#pragma once

// The owner of a CatContainer: told which entry was chosen (0 to 27; 27 is
// every record).
class CatListener
{
public:
    virtual ~CatListener() = default;
    virtual void categorySelected (int index) = 0;
};
