#include "WindowRig.h"
#include "support/MainCompTestSeam.h"

namespace
{
    void deliverFrom (juce::ChangeBroadcaster& b)   { b.dispatchPendingMessages(); }
}

TEST (MainCompSequencer, SequencerPageFillsThePageAreaWithTheSmallEditorOverIt)
{
    WindowRig rig;
    auto& e = rig.openEditor();
    auto& m = *e.mainComp;
    auto& seq = *MainCompTestSeam::seqPanel (m);
    auto& page = *MainCompTestSeam::editorPanel (m);
    EXPECT_FALSE (seq.isVisible());

    m.changeListenerCallback (page.sequencerButton.get());
    EXPECT_EQ (MainCompTestSeam::currentPage (m), 98);
    EXPECT_TRUE (seq.isVisible());
    EXPECT_EQ (seq.getBounds(), juce::Rectangle<int> (0, 23, 1148, 682 - 23));
    EXPECT_FLOAT_EQ (seq.scale, 1.0f);
    EXPECT_TRUE (page.isVisible());
    EXPECT_TRUE (page.isAlwaysOnTop());
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (680, 223, 456, 264));

    // At 1377 wide everything scales by 1.2 and nothing is cut at 1148.
    e.setSize (1377, 1017);
    const float s = 1377.0f / 1148.0f;
    EXPECT_FLOAT_EQ (seq.scale, s);
    EXPECT_EQ (seq.getBounds(), juce::Rectangle<int> (0, 23, 1377, (int) (682 * s) - 23));
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> ((int) (680 * s), (int) (200 * s) + 23, (int) (456 * s), (int) (264 * s)));
    EXPECT_FLOAT_EQ (page.scale, s * 0.39721254f);

    // The sequencer page's PROGRAM returns to the editor page.
    m.changeListenerCallback (seq.programButton.get());
    EXPECT_EQ (MainCompTestSeam::currentPage (m), 97);
    EXPECT_FALSE (seq.isVisible());
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (0, 23, 1377, (int) (682 * s) - 23));
    EXPECT_FLOAT_EQ (page.scale, s);
}

TEST (MainCompSequencer, OneTrackAloneHidesTheSmallEditorEvenAcrossAResize)
{
    WindowRig rig;
    auto& e = rig.openEditor();
    auto& m = *e.mainComp;
    auto& seq = *MainCompTestSeam::seqPanel (m);
    auto& page = *MainCompTestSeam::editorPanel (m);
    m.handleCommand (cmdSequencerPage);

    // Edit 3: the page asks for track 2.
    seq.changeListenerCallback (seq.editButtons[2]);
    deliverFrom (*seq.grids[2]);
    deliverFrom (seq);
    EXPECT_TRUE (seq.singleTrack);
    EXPECT_EQ (seq.shownTrack, 2);
    EXPECT_FALSE (page.isVisible());
    EXPECT_EQ (page.getX(), -2000);

    e.setSize (975, 596);
    EXPECT_FALSE (page.isVisible());

    // OK: back to the overview with the small editor.
    seq.changeListenerCallback (seq.okButton.get());
    deliverFrom (seq);
    EXPECT_FALSE (seq.singleTrack);
    EXPECT_TRUE (page.isVisible());
    const float s = 975.0f / 1148.0f;
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> ((int) (680 * s), (int) (200 * s) + 23, (int) (456 * s), (int) (264 * s)));
}

TEST (MainCompSequencer, StepsAndSequencerParametersReachThePageShown)
{
    WindowRig rig;
    auto& state = rig.state();
    state.setEditByte (120 + 16 * 1 + 3, 44);     // Layer A: track 1, step 3
    auto& m = rig.openMainComp();
    auto& seq = *MainCompTestSeam::seqPanel (m);
    rig.deliver();
    EXPECT_EQ (seq.grids[1]->shownValues[3], 44);

    // An incoming step value of the page shown moves its bar.
    state.postEvent (evParameterValue, 0, 120 + 16 * 3 + 15, 99);
    rig.deliver();
    EXPECT_EQ (seq.grids[3]->shownValues[15], 99);

    // Combo voice 1 (page base 512): address 632 is track 0, step 0 ...
    m.handleCommand (cmdComboMode);
    state.postEvent (evParameterValue, 0, 632, 12);
    rig.deliver();
    EXPECT_EQ (seq.grids[0]->shownValues[0], 12);

    // ... 725 is position 213, on no page; Layer A's steps are not shown.
    const auto before = seq.grids[0]->shownValues;
    state.postEvent (evParameterValue, 0, 725, 1);
    state.postEvent (evParameterValue, 0, 120, 2);
    rig.deliver();
    EXPECT_EQ (seq.grids[0]->shownValues, before);

    // Tempo (101) shows on both pages.
    auto* tempo = seq.controlForIndex (101);
    ASSERT_NE (tempo, nullptr);
    state.postEvent (evParameterValue, 0, 512 + 101, 140);
    rig.deliver();
    EXPECT_EQ (tempo->value, 140);
    EXPECT_EQ (MainCompTestSeam::editorPanel (m)->controls[101]->value, 140);
}
