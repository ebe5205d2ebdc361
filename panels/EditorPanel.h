#pragma once

#include "EditorSurface.h"

// The program editor page: one page of the sound being edited (Layer A or B,
// or one of four voices) through the 117 controls of the control table,
// three envelope graphs and the split key, on 1148 x 684 design pixels times
// the scale. Every edit goes to the host path; a right-click on a section
// asks the main component, through the panel code, to open it in the pop-up.
class EditorPanel : public EditorSurface
{
public:
    explicit EditorPanel (ZentorAudioProcessor& owner);

    // Re-lays every child at the given scale (width / 1148 of the window).
    void setScale (float s);

    // Switches between the Push It controls (190) and the four assignable
    // knobs (191), with the button's caption and section 9's heading.
    void toggleAssignMode (int id);

    // Live repaint on again for every control and graph (the pop-up closed).
    void resumeLiveRepaint();

    // Asks for section s in the pop-up: panel code 100 + s, then the change
    // message. A negative section (a control on no section) asks nothing.
    void postPanelCode (int section);

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    static constexpr int openSectionCode = 100;

protected:
    void controlRightClicked (KelCont& control) override;
    void graphRightClicked (int graphIndex) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorPanel)
};
