#pragma once

#include "CategoryMenuOrigin.h"
#include "WindowMenu.h"

// The category menus: the 24 categories of the main window, none ticked.
class CategoryMenu : public WindowMenu
{
public:
    static constexpr int numItems = 24;

    using WindowMenu::WindowMenu;

    // Item i (1..24) shows category i - 1.
    static juce::PopupMenu build();

    // Category id - 1 applied as the origin says: the data part here (the
    // edit buffer's or a bank entry's category byte, with the NRPN and the
    // parameter event for the edit buffer), then the window's hook.
    void chooseProgram (int origin, int bank, int slot, int id);
    void chooseCombo (int origin, int slot, int id);

    void showProgram (int origin, int bank, int slot, juce::Component* target = nullptr);
    void showCombo (int origin, int slot, juce::Component* target = nullptr);

private:
    void choose (int origin, bool combo, int bank, int slot, int id);
};
