/*
 * Lets the user edit a preset name and pick one host program slot, then tells its listeners which
 * button was pressed. setup() fills the editor and the slot from the processor's MIDI state and
 * should run before each showing. A click in the slot area opens a pop-up of all host programs,
 * and the choice updates slot and slotText. OK or CANCEL is passed to every textSetCurListener,
 * and OK carries the slot as it stood at the click.
 */
#include "TextSetCurCont.h"

#include "files/MenuRunner.h"
#include "plugin/ZentorAudioProcessor.h"
#include "TextInputCont.h"
#include "WidgetDrawing.h"

namespace
{
    constexpr int nameFieldWidth = 280;
    const juce::Colour white { 0xffffffff };
}

TextSetCurCont::TextSetCurCont (ZentorAudioProcessor& p)
    : processor (p)
{
    for (auto* b : { &okButton, &cancelButton })
    {
        addAndMakeVisible (b);
        b->addListener (this);
    }

    setUpLibraryPanelEditor (editor);
    addAndMakeVisible (editor);

    setSize (600, 400);
}

TextSetCurCont::~TextSetCurCont() = default;

void TextSetCurCont::addListener (textSetCurListener* listener)
{
    listeners.add (listener);
}

void TextSetCurCont::removeListener (textSetCurListener* listener)
{
    listeners.remove (listener);
}

juce::String TextSetCurCont::slotTextOf (int slotIndex) const
{
    // Slot 0 whose host program is named "Init" gives "1    Init", numbered from 1 with four
    // spaces before the name.
    return juce::String (slotIndex + 1) + "    " + processor.getMidiState().virBank.getHostProgramName (slotIndex);
}

void TextSetCurCont::setup()
{
    // A stored name is blank-padded, so an all-blank one counts as empty.
    auto name = processor.getMidiState().virBank.getVoiceName (0).trimEnd();
    if (name.startsWith ("---") || name.isEmpty())
        name = "Untitled";
    // false: the editor's own listeners get no text-change message for this.
    editor.setText (name, false);

    // The current index may be anything a host set; the panel offers only real slots.
    slot = juce::jlimit (0, VirBank::numHostPrograms - 1, (int) processor.getMidiState().currentHostProgram);
    slotText = slotTextOf (slot);

    resized();
    repaint();
}

void TextSetCurCont::resized()
{
    const int w = getWidth();
    // For a 600-wide panel, x = (600 - 280) / 2 = 160, so the editor and the slot area share one
    // centred column.
    editor.setBounds ((w - nameFieldWidth) / 2, 64, nameFieldWidth, 24);
    slotArea.setX ((w - nameFieldWidth) / 2);
    layOutAnswerButtons ({ &okButton, &cancelButton }, w, 256);
}

void TextSetCurCont::libButClicked (LibBut*, int id)
{
    const int chosen = slot;
    listeners.call ([id, chosen] (textSetCurListener& l)
    {
        if (id == libButDone)
            l.setCurrentAccepted (chosen);
        else if (id == libButCancel)
            l.setCurrentCancelled();
    });
}

juce::PopupMenu TextSetCurCont::buildSlotMenu() const
{
    juce::PopupMenu menu;
    for (int i = 0; i < VirBank::numHostPrograms; ++i)
        menu.addItem (slotMenuFirstId + i, slotTextOf (i), true, false);
    return menu;
}

void TextSetCurCont::mouseDown (const juce::MouseEvent& e)
{
    if (! isStrictlyInside (slotArea, e.getPosition()))
        return;

    // The result comes later; if the panel is deleted first, the safe pointer is null and the
    // callback does nothing.
    juce::Component::SafePointer<TextSetCurCont> self (this);
    menus.show (buildSlotMenu(), juce::PopupMenu::Options(), [self] (int result)
    {
        if (self != nullptr)
            self->slotPicked (result);
    });
}

void TextSetCurCont::slotPicked (int result)
{
    // A dismissed menu returns 0, which gives -1000 here and goes through the same validity check
    // as any other result.
    const int picked = result - slotMenuFirstId;
    if (! VirBank::isValidHostProgram (picked))
        return;

    slot = picked;
    slotText = slotTextOf (slot);
    repaint();
}

void TextSetCurCont::paint (juce::Graphics& g)
{
    const int w = getWidth();
    g.fillAll (backgroundColour);

    // One pixel larger than slotArea on every side (282 x 34 at y 139 around 280 x 30 at y 140),
    // so the white border frames the slot text.
    const juce::Rectangle<int> frame (slotArea.getX() - 1, 139, 282, 34);
    g.setColour (juce::Colour (0xff000000));
    g.fillRect (frame);
    g.setColour (white);
    g.drawRect (frame, 1);

    g.setFont (WidgetDrawing::arial (20.0f));
    g.drawText (slotText, slotArea, juce::Justification::centred, true);

    g.setFont (WidgetDrawing::arial (24.0f));
    g.drawText ("Preset name:", 20, 24, w - 40, 30, juce::Justification::centred, true);
    // The 180-tall box from y 24 centres this label near y 114, just above the slot frame.
    g.drawText ("Replace:", 20, 24, w - 40, 180, juce::Justification::centred, true);
}
