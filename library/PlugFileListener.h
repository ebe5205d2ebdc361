#pragma once

// What the host program list tells its owner.
enum PlugFileCode : int
{
    plugFileRowSelected = 65,
    plugFileRightClickOutside = 88,     // right click beside the two columns
    plugFileRightClickColumn = 90       // right click in the number or name column
};

// The owner of a Plugin_File; called from the last registered listener to the first.
class PlugFileListener
{
public:
    virtual ~PlugFileListener() = default;
    virtual void plugFileChanged (int code, int value) = 0;   // value always 0
    virtual void plugFileDoubleClicked (int, int) = 0;        // always (0, 0)
};
