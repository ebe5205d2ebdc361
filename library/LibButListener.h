#pragma once

class LibBut;

// The owner of LibBut buttons: told of a press (not a release), and when the
// mouse enters or leaves a button, with the button and its LibButtonId.
class LibButListener
{
public:
    virtual ~LibButListener() = default;
    virtual void libButClicked (LibBut* button, int id) = 0;
    virtual void libButEntered (LibBut* button, int id) = 0;
    virtual void libButExited (LibBut* button, int id) = 0;
};
