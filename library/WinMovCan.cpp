/*
 * Draws window tools from one sprite, tracks which tool is under the mouse, and reports a clicked
 * tool's code with a pointer to itself to every listener. In three-tool mode a click counts only
 * when it is pressed and released over the same tool inside the strip. In close-only mode any
 * release reports close. The hover flags drive which highlight paint draws.
 */
#include "WinMovCan.h"

#include "EmbeddedImages.h"

WinMovCan::WinMovCan (bool closeOnlyMode)
    : closeOnly (closeOnlyMode), sprite (EmbeddedImages::get (EmbeddedImages::windowToolsImage))
{
    // 17 wide for the close tool alone, 54 for all three; 30 high either way.
    setSize (closeOnly ? 17 : 54, 30);
}

WinMovCan::~WinMovCan() = default;

void WinMovCan::addListener (winToolListener* listener)
{
    listeners.add (listener);
}

void WinMovCan::removeListener (winToolListener* listener)
{
    listeners.remove (listener);
}

int WinMovCan::toolAt (int x) noexcept
{
    if (x < maximiseStart)
        return windowToolMinimise;
    // Below 20 is minimise, 20 to 37 inclusive is full screen, and above 37 is close: x = 37 gives
    // full screen, x = 38 gives close.
    return x <= closeStart ? windowToolFullScreen : windowToolHide;
}

void WinMovCan::sendToolCode (int code)
{
    listeners.call ([this, code] (winToolListener& l) { l.windowToolClicked (this, code); });
}

void WinMovCan::mouseMove (const juce::MouseEvent& e)
{
    if (closeOnly)
    {
        // In close-only mode, only mouseExit clears this flag again.
        if (! hoverClose)
        {
            hoverClose = true;
            repaint();
        }
        return;
    }

    const int tool = toolAt (e.x);
    const bool minimise = tool == windowToolMinimise, maximise = tool == windowToolFullScreen, close = tool == windowToolHide;
    if (minimise == hoverMinimise && maximise == hoverMaximise && close == hoverClose)
        return;

    hoverMinimise = minimise;
    hoverMaximise = maximise;
    hoverClose = close;
    repaint();
}

void WinMovCan::mouseExit (const juce::MouseEvent&)
{
    hoverMinimise = hoverMaximise = hoverClose = false;
    repaint();
}

void WinMovCan::mouseDown (const juce::MouseEvent& e)
{
    pressedCode = closeOnly ? (int) windowToolHide : toolAt (e.x);
}

void WinMovCan::mouseUp (const juce::MouseEvent& e)
{
    if (closeOnly)
    {
        // The close tool acts wherever the mouse is released.
        releasedCode = windowToolHide;
        sendToolCode (windowToolHide);
        return;
    }

    if (! getLocalBounds().contains (e.getPosition()))
        return;

    releasedCode = toolAt (e.x);
    if (releasedCode == pressedCode)
        sendToolCode (releasedCode);
}

void WinMovCan::paint (juce::Graphics& g)
{
    if (closeOnly)
    {
        g.drawImage (sprite, 0, 0, 17, 15, 36, 0, 17, 15);
        return;
    }

    g.drawImage (sprite, 0, 0, 54, 15, 0, 0, 54, 15);
    // The plain tools come from sprite rows 0 to 14. The highlighted versions start at row 16 and
    // cover only the hovered tool's columns.
    if (hoverMinimise)
        g.drawImage (sprite, 0, 0, 20, 16, 0, 16, 20, 16);
    else if (hoverMaximise)
        g.drawImage (sprite, 20, 0, 15, 16, 20, 16, 15, 16);
    else if (hoverClose)
        g.drawImage (sprite, 37, 0, 17, 16, 37, 16, 17, 16);
}
