/*
 * Shows the about box as a translucent layer with two scaled pictures and the version. A click, or
 * the optional close time, is reported with the same change message.
 */
#include "AboutPanel.h"
#include "EmbeddedImages.h"
#include "WidgetDrawing.h"

AboutPanel::AboutPanel (const juce::String& version, int closeAfterMs)
    : versionText (version),
      mainPicture (EmbeddedImages::get (EmbeddedImages::aboutBackgroundImage)),
      secondPicture (EmbeddedImages::get (EmbeddedImages::aboutPictureImage))
{
    if (closeAfterMs > 0)
    {
        closeTimerRunning = true;
        startTimer (juce::jmax (1, closeAfterMs));
    }
}

AboutPanel::~AboutPanel()
{
    // Stopping the timer keeps a pending callback from reaching a destroyed panel.
    stopTimer();
}

void AboutPanel::mouseDown (const juce::MouseEvent&)
{
    sendChangeMessage();
}

void AboutPanel::timerCallback()
{
    // Fires once: stopped before it reports.
    closeTimerRunning = false;
    stopTimer();
    sendChangeMessage();
}

void AboutPanel::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0x66000000));

    const auto a = pictureArea;
    // The 584 x 304 source is scaled into the 382 x 200 picture area.
    g.drawImage (mainPicture, a.getX(), a.getY(), a.getWidth(), a.getHeight(), 0, 0, 584, 304);

    g.setColour (juce::Colour (0xffffffff));
    g.setFont (WidgetDrawing::arial (13.0f));
    g.drawText ("Version " + versionText, a.getX() + 30, a.getY() + 5, 300, 25, juce::Justification::centredLeft, true);

    g.drawImage (secondPicture, a.getX() + 15, a.getY() + 250, 350, 145, 0, 0, 389, 162);
}
