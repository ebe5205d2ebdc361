/*
 * The library window's content. The tabs, the close tool and the test-note strip report to this
 * component as their listener. Each page is created the first time its show method runs. Switching
 * pages parks the other page off-screen and hidden instead of deleting it, so its state survives.
 * The window moves when a press in the top strip or on the test-note strip is dragged: each drag
 * step shifts ownerWindow by the pointer's offset from the press point.
 */
#include "Lib_Manager_Comp.h"

#include "LibClass.h"
#include "Lib_Manager_Win.h"
#include "LibraryPage.h"
#include "Plugin_Bank.h"
#include "plugin/ZentorAudioProcessor.h"
#include "WidgetDrawing.h"

namespace
{
    const juce::Colour backgroundColour { 0xff373535 };
    const juce::Colour titleBarColour { 0xff0a0a0a };
    const juce::Colour titleTextColour { 0xffede9e9 };
}

Lib_Manager_Comp::Lib_Manager_Comp (ZentorAudioProcessor& p)
    : processor (p)
{
    // Tab index 0 is PRESET BANK and index 1 is LIBRARY. resized places them at x 20 and 130.
    for (const auto& [caption, id] : { std::pair<const char*, int> { "PRESET BANK", libButPresetBankTab },
                                       std::pair<const char*, int> { "LIBRARY", libButLibraryTab } })
    {
        auto* tab = tabButtons.add (std::make_unique<LibBut> (caption, id, 12.0f));
        addAndMakeVisible (tab);
        tab->addListener (this);
    }
    // The library page is reached only through code that shows this tab.
    tabButtons[1]->setVisible (false);

    // The pages' done buttons reach libButClicked, which sends the hide code through this tool
    // strip to whatever listens on it.
    toolStrip = std::make_unique<WinMovCan> (true);
    addAndMakeVisible (toolStrip.get());

    // createLibraryWindow later resizes this to the window's 1000 x 620.
    setSize (500, 620);
    tabButtons[0]->press();

    testStrip = std::make_unique<KeyPlayClass> (processor.getMidiState());
    addAndMakeVisible (testStrip.get());
    // This component listens to the strip, so presses on the strip move the window through the
    // keyPlay callbacks.
    testStrip->addListener (this);
    testStrip->setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    // The zero alpha lets the title bar show through the strip.
    testStrip->backgroundColour = juce::Colour (0x000a0a0a);
    testStrip->textColour = juce::Colour (0xffffffff);
    testStrip->setBounds (100, 4, 200, 20);

    setUpLibraryStatusLabel (statusLabel);
    addAndMakeVisible (statusLabel);
    // This lays everything out again now that every child exists and the label has its size.
    resized();
}

Lib_Manager_Comp::~Lib_Manager_Comp()
{
    // The library page writes the default library file as it goes.
    libraryPage.reset();
    // Both pages are destroyed before the tab buttons, the strips and the label.
    presetBankPage.reset();
}

void Lib_Manager_Comp::parkPage (juce::Component& page)
{
    // resized lays out only visible pages, so a parked page keeps these off-screen bounds.
    page.setBounds (-1000, -1000, 20, 20);
    page.setVisible (false);
}

void Lib_Manager_Comp::showPresetBankPage()
{
    if (libraryPage != nullptr)
        parkPage (*libraryPage);

    title = "PRESET BANK";

    if (presetBankPage == nullptr)
    {
        presetBankPage = std::make_unique<Plugin_Bank> (processor, dialogs);
        addAndMakeVisible (presetBankPage.get());
        // The done button's clicks come to libButClicked.
        presetBankPage->getDoneButton().addListener (this);
    }

    auto& list = presetBankPage->list;
    const int current = processor.getCurrentProgram();
    // Only a valid row that isn't already selected is shown. A current program outside the list,
    // for example -1, leaves the list as it was.
    if (current >= 0 && current < list.visibleRowCount && current != list.selectedRow)
    {
        list.showRow (current);
        list.repaint();
    }

    presetBankPage->setVisible (true);
    // This gives the now-visible page its area.
    resized();
    repaint();
}

void Lib_Manager_Comp::showLibraryPage()
{
    if (presetBankPage != nullptr)
        parkPage (*presetBankPage);

    title = "LIBRARY";

    if (libraryPage == nullptr)
    {
        libraryPage = std::make_unique<LibClass> (processor, dialogs);
        addAndMakeVisible (libraryPage.get());
        libraryPage->getDoneButton().addListener (this);
        // The default library is loaded only when the page is created. Showing it again keeps
        // whatever it holds.
        libraryPage->loadDefaultLibrary();
    }

    libraryPage->setVisible (true);
    resized();
    repaint();
}

//==============================================================================
void Lib_Manager_Comp::libButClicked (LibBut*, int id)
{
    switch (id)
    {
        case libButDone:            toolStrip->sendToolCode (windowToolHide); break;
        case libButLibraryTab:      showLibraryPage(); break;
        case libButPresetBankTab:   showPresetBankPage(); break;
        default:                    break;
    }
}

void Lib_Manager_Comp::libButEntered (LibBut* button, int)
{
    LibraryPage::showButtonTip (statusLabel, button);
}

void Lib_Manager_Comp::libButExited (LibBut*, int)
{
    LibraryPage::showButtonTip (statusLabel, nullptr);
}

//==============================================================================
void Lib_Manager_Comp::resized()
{
    const int w = getWidth(), h = getHeight();

    if (toolStrip != nullptr)
        toolStrip->setBounds (w - 20, 6, 18, 22);

    // For example, a height of 620 gives the page the area from y 50 to 578, leaving room for the
    // status line.
    for (juce::Component* page : { static_cast<juce::Component*> (libraryPage.get()),
                                   static_cast<juce::Component*> (presetBankPage.get()) })
        if (page != nullptr && page->isVisible())
            page->setBounds (0, 50, w, h - 92);

    for (int i = 0; i < tabButtons.size(); ++i)
    {
        tabButtons[i]->setBounds (20 + 110 * i, 22, 100, 34);
        tabButtons[i]->repaint();
    }

    // The label sits at the bottom right: at 1000 x 620 that is x 600, y 590.
    statusLabel.setBounds (w - 400, h - 30, 400, 24);
}

void Lib_Manager_Comp::paint (juce::Graphics& g)
{
    const int w = getWidth();
    g.fillAll (backgroundColour);
    g.setColour (titleBarColour);
    g.fillRect (0, 4, w, 20);
    g.setColour (titleTextColour);
    g.setFont (juce::Font (15.0f, juce::Font::plain));
    g.drawText (juce::String (titlePrefix) + title, 0, 4, w, 20, juce::Justification::centred, true);
}

//==============================================================================
void Lib_Manager_Comp::moveWindowBy (juce::Point<int> delta)
{
    // This does nothing until Lib_Manager_Win sets ownerWindow.
    if (ownerWindow != nullptr)
        ownerWindow->setTopLeftPosition (ownerWindow->getPosition() + delta);
}

void Lib_Manager_Comp::mouseDown (const juce::MouseEvent& e)
{
    pressPosition = e.getPosition();
    // Only a press in the top 20 pixels starts a window drag.
    dragArmed = e.y < dragStripHeight;
}

void Lib_Manager_Comp::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragArmed)
        return;

    dragPosition = e.getPosition();
    // Positions are relative to this component, which moves with the window. The pointer therefore
    // comes back to the press point after each move, and each delta is just the latest step.
    moveWindowBy (dragPosition - pressPosition);
}

void Lib_Manager_Comp::mouseMove (const juce::MouseEvent& e)
{
    setMouseCursor (e.y < dragStripHeight ? juce::MouseCursor::DraggingHandCursor : juce::MouseCursor::NormalCursor);
}

void Lib_Manager_Comp::keyPlayMouseDown (int x, int y)
{
    pressPosition = { x, y };
    // Coordinates come from the strip, and any press there arms a drag.
    dragArmed = true;
}

void Lib_Manager_Comp::keyPlayMouseDrag (int x, int y)
{
    dragPosition = { x, y };
    moveWindowBy (dragPosition - pressPosition);
}

void Lib_Manager_Comp::keyPlayMouseUp (int, int) {}
