/*
 * A command button in one of several looks, which tells its owner about clicks by broadcasting a
 * change message; the owner recognises the sender and reads id. The flat style paints itself and
 * reports on the mouse press. The grey and dark styles get an inner TextButton from
 * setBoundsAndStyle, created on the first call. That button's clicks are forwarded as change
 * messages, and the caption is painted over it in paintOverChildren. The styles' colours and font
 * size are set only by setBoundsAndStyle, so it must run before the button is shown.
 */
#include "KelBut.h"
#include "WidgetDrawing.h"

namespace
{
    using namespace WidgetDrawing;

    const juce::Colour greyButtonColour { 0xffacaaae };
    const juce::Colour greyOnButtonColour { 0xffdcb598 };
    const juce::Colour darkButtonColour { 0xff5a6163 };
    const juce::Colour darkButtonOnColour { 0xff000000 };

    // Connected edges make JUCE draw the inner button's left and right sides square rather than
    // rounded.
    constexpr int connectedLeftAndRight = juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight;

    // One-pixel edges inside the corners: top and left in one colour,
    // bottom and right in the other.
    void drawEdges (juce::Graphics& g, float w, float h, juce::Colour topLeft, juce::Colour bottomRight)
    {
        g.setColour (topLeft);
        g.drawLine (1.0f, 0.0f, w - 1.0f, 0.0f);
        g.drawLine (0.0f, 1.0f, 0.0f, h - 1.0f);
        g.setColour (bottomRight);
        g.drawLine (1.0f, h - 1.0f, w - 1.0f, h - 1.0f);
        g.drawLine (w - 1.0f, 1.0f, w - 1.0f, h - 1.0f);
    }
}

KelBut::KelBut (const juce::String& caption, int commandId, int buttonStyle)
    : text (caption), id (commandId), style (buttonStyle)
{
}

KelBut::~KelBut()
{
    // The listener comes off before the member destroys the inner button.
    if (childButton != nullptr)
        childButton->removeListener (this);
}

juce::TextButton& KelBut::innerButton()
{
    // Created only once, so repeated calls restyle the same child instead of adding another.
    if (childButton == nullptr)
    {
        childButton = std::make_unique<juce::TextButton>();
        addAndMakeVisible (childButton.get());
        childButton->addListener (this);
    }

    return *childButton;
}

void KelBut::setBoundsAndStyle (int x, int y, int w, int h, bool applyBounds)
{
    switch (style)
    {
        case kelButFlat:
            textColour = textOnColour = juce::Colour (0xffffffff);
            fontSize = 13.0f;
            fillColour = juce::Colour (0xff202d31);
            fillOnColour = juce::Colour (0xff040405);
            topLeftEdgeColour = bottomRightEdgeColour = juce::Colour (0xff000000);
            break;

        case kelButGrey:
        case kelButGreyOnState:
        {
            auto& b = innerButton();
            b.setButtonText ({});
            // The inner button reaches 3 pixels above and below this component; JUCE clips
            // children to their parent, so its rounded top and bottom fall outside.
            b.setBounds (0, -3, w, h + 6);
            b.setConnectedEdges (connectedLeftAndRight);
            // A layout pass keeps a mode button lit.
            b.setColour (juce::TextButton::buttonColourId, style == kelButGreyOnState && lit ? greyOnButtonColour
                                                                                          : greyButtonColour);
            textColour = juce::Colour (0xff000000);
            textOnColour = juce::Colour (0xffffffff);
            fontSize = 12.0f;
            break;
        }

        case kelButDark:
        {
            auto& b = innerButton();
            b.setButtonText ({});
            // With h of 20 the child spans y -5 to 18, so its body ends 2 pixels above this
            // component's bottom.
            b.setBounds (0, -5, w, h + 3);
            b.setConnectedEdges (connectedLeftAndRight);
            b.setColour (juce::TextButton::buttonColourId, darkButtonColour);
            // JUCE uses the on colour while the TextButton's toggle state is on.
            b.setColour (juce::TextButton::buttonOnColourId, darkButtonOnColour);
            textColour = textOnColour = juce::Colour (0xffffffff);
            fontSize = 13.0f;
            break;
        }

        default:
            break;
    }

    // When applyBounds is false, only the style is reapplied and the component stays where it is.
    if (applyBounds)
        setBounds (x, y, w, h);
}

void KelBut::setState (bool on)
{
    if (style == kelButGreyOnState)
    {
        // state itself is not touched; paint does not draw this style anyway, since it has an
        // inner button.
        lit = on;

        // Before the inner button exists, only lit is stored, and the next setBoundsAndStyle
        // applies it.
        if (childButton != nullptr)
            childButton->setColour (juce::TextButton::buttonColourId, on ? greyOnButtonColour : greyButtonColour);
        return;
    }

    // Repaints only when the state actually changes.
    if (state != on)
    {
        state = on;
        repaint();
    }
}

void KelBut::buttonClicked (juce::Button* button)
{
    // Only clicks from this button's own inner button are forwarded.
    if (button != nullptr && button == childButton.get())
        sendChangeMessage();
}

void KelBut::mouseDown (const juce::MouseEvent&)
{
    // Only the two grey styles skip; for any other style a press that reaches this component
    // reports here.
    if (ignoresOwnMouse())
        return;

    // A flat button reports on the press, not on the release.
    sendChangeMessage();
    // pressed keeps the on look until the release.
    pressed = true;
    repaint();
}

void KelBut::mouseUp (const juce::MouseEvent&)
{
    if (ignoresOwnMouse())
        return;

    pressed = false;
    repaint();
}

void KelBut::paint (juce::Graphics& g)
{
    // Only styles numbered 100 or below draw themselves, which among the enum values means the
    // flat style.
    if (! drawsItself())
        return;

    const auto w = (float) getWidth(), h = (float) getHeight();
    const int iw = getWidth(), ih = getHeight();
    g.setFont (arial (fontSize));

    // On or pressed, the fill covers the whole area with corner radius 4 and the edge colours
    // swap; off, it is inset by one pixel with radius 1.
    if (pressed || state)
    {
        g.setColour (fillOnColour);
        g.fillRoundedRectangle (0.0f, 0.0f, w, h, 4.0f);
        drawEdges (g, w, h, bottomRightEdgeColour, topLeftEdgeColour);   // pressed: lit from below
        g.setColour (textOnColour);
        g.drawText (text, 1, 1, iw, ih, juce::Justification::centred, false);   // pushed in by a pixel
    }
    else
    {
        g.setColour (fillColour);
        g.fillRoundedRectangle (1.0f, 1.0f, w - 2.0f, h - 2.0f, 1.0f);
        g.setColour (textColour);
        g.drawText (text, 0, 0, iw, ih, juce::Justification::centred, false);
        drawEdges (g, w, h, topLeftEdgeColour, bottomRightEdgeColour);
    }
}

void KelBut::paintOverChildren (juce::Graphics& g)
{
    // Only styles numbered 130 or above have an inner button.
    if (! hasInnerButton() || childButton == nullptr)
        return;

    // The inner button has no name of its own; the caption is drawn over the
    // part of it that shows (the dark style's body ends 2 pixels above the
    // button's bottom).
    g.setFont (arial (fontSize));
    g.setColour (textColour);
    // The intersection keeps the caption inside what shows: with h of 20 the grey style centres it
    // in 0..20 and the dark style in 0..18.
    g.drawText (text, childButton->getBounds().getIntersection (getLocalBounds()), juce::Justification::centred, false);
}
