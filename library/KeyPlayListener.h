#pragma once

// The owner of the test-note strip: its mouse events, the position in the
// coordinates of the strip's parent.
class KeyPlayListener
{
public:
    virtual ~KeyPlayListener() = default;
    virtual void keyPlayMouseDown (int x, int y) = 0;
    virtual void keyPlayMouseUp (int x, int y) = 0;
    virtual void keyPlayMouseDrag (int x, int y) = 0;
};
