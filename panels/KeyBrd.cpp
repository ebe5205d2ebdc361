/*
 * Builds the keyboard drawer on the shared MIDI state. The velocity meter, octave picker and
 * channel box take their start values from that state, so a reopened editor shows what was set
 * before. setScale sizes every child and docks the drawer. The mouse handlers drag the drawer by
 * its title strip, with KeyboardRules clamping and snapping its top, and broadcast on release.
 * Channel choices, made by dragging or from the menu, go through commitChannel into
 * state.keyboardChannel. Held notes and a displaced pitch wheel are released when the drawer is
 * hidden or destroyed, and the notes also when it docks.
 */
#include "KeyBrd.h"
#include "EmbeddedImages.h"
#include "KeyboardRules.h"
#include "files/MenuRunner.h"
#include "plugin/ZentorAudioProcessor.h"
#include "sound/ParameterText.h"
#include "WidgetDrawing.h"

using namespace WidgetDrawing;

namespace
{
    // The menu ids are channel + 1, because a popup menu answers 0 when nothing was chosen.
    constexpr int numChannelItems = 17;     // "Global", then channels 1..16

    const juce::Colour drawerColour { 0xff181c1d };
    const juce::Colour statusColour { 0xfff0e5e5 };

    // The wheels' bounds at scale 1. paint draws their housings 1 pixel left of and 2 pixels above
    // these.
    const juce::Rectangle<int> pitchWheelBounds { 140, 45, 24, 112 };
    const juce::Rectangle<int> modWheelBounds { 190, 45, 24, 112 };
}

KeyBrd::KeyBrd (ZentorAudioProcessor& owningProcessor)
    : processor (owningProcessor),
      state (owningProcessor.getMidiState()),
      drawerTitleBarImage (EmbeddedImages::get (EmbeddedImages::drawerTitleBarImage)),
      wheelHousingImage (EmbeddedImages::get (EmbeddedImages::wheelHousingImage))
{
    setOpaque (true);

    velocityIndicator = std::make_unique<VelIndClass> (state);
    velocityIndicator->setVelocity (state.keyboardVelocity);
    addAndMakeVisible (velocityIndicator.get());

    pianoPad = std::make_unique<PianoPad> (state);
    addAndMakeVisible (pianoPad.get());

    // Shows the octave the keys play in now, also in an editor opened again.
    octavePicker = std::make_unique<OctaveKeyClass> (state);
    // The picker takes a note number: octave 2 starts at 24.
    octavePicker->setOctaveStart (12 * state.keyboardOctave);
    addAndMakeVisible (octavePicker.get());

    // The pitch wheel starts at its centre, the modulation wheel at 0.
    pitchWheel = std::make_unique<WheelCnt> (state, (float) WheelCnt::pitchCentre, WheelCnt::pitchWheel);
    pitchWheel->setBaseBounds (pitchWheelBounds);
    addAndMakeVisible (pitchWheel.get());

    modWheel = std::make_unique<WheelCnt> (state, 0.0f, WheelCnt::modulationWheel);
    modWheel->setBaseBounds (modWheelBounds);
    addAndMakeVisible (modWheel.get());

    channelSelector = std::make_unique<auxCont> (&processor);
    channelSelector->setup ("");
    channelSelector->value = -1;
    channelSelector->setValueText (state.keyboardChannel, getChannelText (state.keyboardChannel));
    addAndMakeVisible (channelSelector.get());
    channelSelector->addChangeListener (this);

    // Besides sizing the drawer, this docks it, which also ends notes and raises it.
    setScale (1.0f);
}

KeyBrd::~KeyBrd()
{
    channelSelector->removeChangeListener (this);
    // Releases what is held while the children still exist; releaseHeldInput checks each pointer
    // first.
    releaseHeldInput();
}

void KeyBrd::bringToFront()
{
    // Turning the flag off first makes the second call a real change, so the drawer is raised
    // above its siblings again.
    setAlwaysOnTop (false);
    setAlwaysOnTop (true);
}

void KeyBrd::setScale (float s)
{
    scale = s;
    setBounds (trunc ((float) designX * s), trunc ((float) designY * s), trunc ((float) designWidth * s), trunc ((float) designHeight * s));

    octavePicker->setScale (OctaveKeyClass::stripScale * s);
    pitchWheel->setScale (s);
    modWheel->setScale (s);
    pianoPad->setScale (s);
    velocityIndicator->setScale (s);
    channelSelector->setScale (s);

    // Runs after the children have their new scale, so the docked drawer is laid out at that
    // scale.
    dock();
}

void KeyBrd::dock()
{
    setTopLeftPosition (trunc ((float) designX * scale), KeyboardRules::dockedTop (scale));

    // Nothing may keep sounding from a key held under the mouse.
    endHeldNotes();
    bringToFront();
}

void KeyBrd::releaseHeldInput()
{
    endHeldNotes();

    if (pitchWheel != nullptr)
        pitchWheel->returnToCentre();
}

void KeyBrd::endHeldNotes()
{
    if (pianoPad != nullptr)
        pianoPad->endAllNotes();
}

juce::Rectangle<int> KeyBrd::statusArea() const
{
    // Spans x 20 to 1220 and the title's height, all scaled: at 0.5 it is (10, 0, 600, 10).
    return { trunc (20.0f * scale), 0, trunc (1200.0f * scale), trunc ((float) titleHeight * scale) };
}

void KeyBrd::setStatusText (const juce::String& text)
{
    // Unchanged text causes no repaint.
    if (text == statusText)
        return;

    statusText = text;

    // The whole scaled text area: at small scales the text starts left of x 20.
    repaint (statusArea());
}

bool KeyBrd::isInTitle (int y) const
{
    // The title is 20 pixels tall at scale 1 and 10 at 0.5.
    return (float) y < (float) titleHeight * scale;
}

void KeyBrd::mouseMove (const juce::MouseEvent& e)
{
    setMouseCursor (isInTitle (e.y) ? juce::MouseCursor::UpDownResizeCursor : juce::MouseCursor::NormalCursor);
}

void KeyBrd::mouseDown (const juce::MouseEvent& e)
{
    bringToFront();
    dragging = isInTitle (e.y);

    // The local y of the press, kept so that point stays under the mouse while dragging.
    if (dragging)
        pressHeight = e.y;
}

void KeyBrd::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;

    // e.y is local to the drawer, which moves with the drag: top 600, pressed at 5, mouse now at
    // local 15 gives 610 before clamping.
    const int top = KeyboardRules::clampDrawerTop (getY() + (e.y - pressHeight), scale);
    setTopLeftPosition (0, top);
}

void KeyBrd::mouseUp (const juce::MouseEvent&)
{
    dragging = false;

    // Every release snaps and broadcasts, including one from a press below the title.
    const int top = KeyboardRules::drawerReleaseTop (getY(), scale);
    setTopLeftPosition (0, top);

    if (top == KeyboardRules::dockedTop (scale))
        endHeldNotes();

    sendChangeMessage();
}

void KeyBrd::visibilityChanged()
{
    if (! isVisible())
        releaseHeldInput();
}

void KeyBrd::paint (juce::Graphics& g)
{
    const float s = scale;
    g.fillAll (drawerColour);
    g.setColour (juce::Colours::black);

    // The 100 × 20 title image is stretched over the full scaled width.
    g.drawImage (drawerTitleBarImage, 0, 0, trunc (1148.0f * s), trunc (20.0f * s), 0, 0, 100, 20);

    for (const int x : { 139, 189 })
        g.drawImage (wheelHousingImage, trunc ((float) x * s), trunc (43.0f * s), trunc (36.0f * s), trunc (116.0f * s), 0, 0, 81, 206);

    g.setColour (juce::Colours::white);
    g.setFont (arial (11.0f * s));
    g.drawText ("MIDI Channel:", trunc (50.0f * s), trunc (118.0f * s), trunc (75.0f * s), trunc (16.0f * s),
                juce::Justification::centred, false);

    g.setColour (statusColour);
    g.setFont (arial (12.0f * s));
    // Text wider than the area ends in an ellipsis.
    g.drawText (statusText, statusArea(), juce::Justification::centredLeft, true);
}

void KeyBrd::commitChannel (int channel)
{
    // Only the shown text is clamped to 0..16. The state then copies whatever value the selector
    // keeps after setValueText.
    channelSelector->setValueText (channel, getChannelText (juce::jlimit (0, 16, channel)));
    state.keyboardChannel = channelSelector->value;
}

void KeyBrd::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != channelSelector.get())
        return;

    if (channelSelector->changeCode == kelValueDragged)
    {
        commitChannel (channelSelector->pendingValue);
    }
    else if (channelSelector->changeCode == kelValueMenuRequested)
    {
        // The menu answers only while the drawer is there.
        showChannelMenu ([this] (int channel)
        {
            // A dismissed menu (−1) changes nothing.
            if (channel < 0)
                return;

            // Keeps the selector's pending value in step with the channel picked from the menu.
            channelSelector->pendingValue = channel;
            commitChannel (channel);
        });
    }
}

void KeyBrd::showChannelMenu (std::function<void (int)> onChosen)
{
    juce::PopupMenu menu;
    for (int channel = 0; channel < numChannelItems; ++channel)
        menu.addItem (channel + 1, getChannelText (channel));

    juce::Component::SafePointer<KeyBrd> self (this);
    menus.show (menu, juce::PopupMenu::Options().withTargetComponent (channelSelector.get()),
                [self, onChosen] (int id)
                {
                    // The SafePointer turns an answer that arrives after the drawer was deleted
                    // into nothing. Ids 1..17 map to channels 0..16, and anything else, such as 0
                    // on dismissal, maps to −1.
                    if (self != nullptr && onChosen != nullptr)
                        onChosen (id >= 1 && id <= numChannelItems ? id - 1 : -1);
                });
}
