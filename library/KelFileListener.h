#pragma once

// What the program library list tells its owner.
enum KelFileEvent : int
{
    kelFileRowSelected = 201,      // value: the record index the row shows
    kelFileCountsChanged = 202     // value: always 100
};

// The owner of a KelFile; called from the last registered listener to the first.
class KelFileListener
{
public:
    virtual ~KelFileListener() = default;
    virtual void kelFileChanged (int event, int value) = 0;
    virtual void kelFileDoubleClicked (int, int) = 0;   // always (0, 0)
};
