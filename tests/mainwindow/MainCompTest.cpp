/*
 * Tests the main window and its plug-in editor through WindowRig: the MIDI it sends on opening and
 * on mode clicks, how the top bar's status, channel and mode buttons follow the shared state and
 * the simulated synthesizer, how layout scales with width, and what closing leaves in the state.
 * Most tests open the window, run the event queue with deliver (or a full round trip with the
 * synthesizer with exchange), then call forgetSent so that rig.sent() holds only what the step
 * under test sent. The last tests check PageTable's mapping of mode, multi and channel to page
 * buttons, bases and labels, and the static category and slot texts.
 */
#include "WindowRig.h"
#include "PageTable.h"
#include "support/MainCompTestSeam.h"

namespace
{
    // Copies count raw bytes of the settings blob starting at from; nothing here checks that the
    // range lies inside the blob, so callers keep it within bounds.
    Bytes settingsBytes (MidiCntrState& state, int from, int count)
    {
        const auto* p = static_cast<const juce::uint8*> (state.settingsBlob.data().getData());
        return Bytes (p + from, p + from + count);
    }

    // Dereferences the bar's lookup without a null check, so the id must name a button the bar
    // really has.
    KelBut& barButton (MainComp& m, int id)
    {
        return *MainCompTestSeam::appBar (m)->buttonWithId (id);
    }

    // The lit or unlit state is read from the inner child button's colour, not from the KelBut
    // itself.
    juce::Colour innerColour (KelBut& b)
    {
        return b.childButton->findColour (juce::TextButton::buttonColourId);
    }

    const juce::Colour lit { 0xffdcb598 }, unlit { 0xffacaaae };
}

// Opening the window sends two things and nothing else: first the globals request sysEx, then the
// NRPN that nrpn (1, 413, 2) builds.
TEST (MainComp, FirstMidiOutIsTheGlobalsRequestThenNrpn413And2)
{
    WindowRig rig;
    rig.openMainComp();

    const auto expected = concat ({ { sysEx ({ 0x0e }) }, nrpn (1, 413, 2) });
    EXPECT_EQ (rig.sent(), expected);
}

TEST (MainComp, StatusShowsOffLineUntilTheGlobalsAnswerThenOnLine)
{
    WindowRig rig;
    auto& m = rig.openMainComp();

    // deliver only runs the window's queue; the synthesizer has not answered yet, so the status is
    // still off line.
    rig.deliver();
    EXPECT_EQ (MainCompTestSeam::appBar (m)->statusLabel->text, "OFF-LINE");

    rig.exchange();
    EXPECT_EQ (MainCompTestSeam::appBar (m)->statusLabel->text, "DSI:  TETRA ON-LINE");

    // A synthesizer that does not answer stays off line.
    SimulatedSynth::Faults silent;
    silent.silent = true;
    rig.synth.setFaults (silent);
    // A fresh globals request to a silent synthesizer drops the status back to OFF-LINE, so being
    // on line lasts only until the next unanswered request.
    rig.state().requestGlobalParameters();
    rig.exchange();
    EXPECT_EQ (MainCompTestSeam::appBar (m)->statusLabel->text, "OFF-LINE");
}

TEST (MainComp, ChannelLabelShowsTheSynthesizerChannel)
{
    WindowRig rig;
    // The channel byte is set before the window opens, so the label shows it from the start.
    rig.state().settingsBlob.setByte (SettingsBlob::channelOffset, 16);
    auto& m = rig.openMainComp();
    EXPECT_EQ (MainCompTestSeam::appBar (m)->channelLabel->text, "Chan: 16");
}

TEST (MainComp, LaysOutBelowA23PixelBarAtEveryWidth)
{
    WindowRig rig;
    auto& m = rig.openMainComp();
    EXPECT_EQ (m.getBounds(), juce::Rectangle<int> (0, 0, 1148, 676));
    EXPECT_EQ (MainCompTestSeam::appBar (m)->getBounds(), juce::Rectangle<int> (0, 0, 1148, 23));
    EXPECT_FLOAT_EQ (rig.state().scaleFactor, 1.0f);

    for (int w : { 452, 975, 1377 })
    {
        // The height passed is larger than the window needs; the scale factor follows the width
        // alone, e.g. 975 / 1148.
        m.setSize (w, 1000);
        EXPECT_EQ (MainCompTestSeam::appBar (m)->getBounds(), juce::Rectangle<int> (0, 0, w, 23));
        EXPECT_FLOAT_EQ (rig.state().scaleFactor, (float) w / 1148.0f);

        // The bar's children keep their unscaled places.
        EXPECT_EQ (barButton (m, cmdWrite).getBounds(), juce::Rectangle<int> (654, 4, 50, 16));
    }
}

TEST (MainComp, EventsPostedBeforeTheWindowAreHandledInOrderByItsFirstUpdate)
{
    WindowRig rig;
    auto& state = rig.state();

    // No window: nobody takes the queue.
    state.postEvent (evGlobalsReceived);
    // With no window open, posted events stay queued and are counted as pending.
    state.postEvent (evModeReport, 0, 0, comboMode);
    EXPECT_EQ (state.getNumPendingEvents(), 2);

    auto& m = rig.openMainComp();
    // Dropping what the opening sent means the later empty check covers only the handling of the
    // two queued events.
    rig.forgetSent();
    rig.deliver();

    EXPECT_EQ (state.getNumPendingEvents(), 0);
    EXPECT_EQ (state.mode.load(), (int) comboMode);
    // The globals request of the new window came after the old answer.
    EXPECT_EQ (MainCompTestSeam::appBar (m)->statusLabel->text, "OFF-LINE");
    // The reported mode is taken, not sent back.
    EXPECT_TRUE (rig.sent().empty());
}

TEST (MainComp, ModeCommandsSendTheirNrpnsThenTheModeCommand)
{
    WindowRig rig;
    auto& m = rig.openMainComp();
    auto& state = rig.state();
    rig.deliver();

    // One click on a bar button and everything it must leave behind: the MIDI in order, mode,
    // multi flag, page base and which mode buttons are lit.
    struct Step
    {
        int command;
        std::vector<Bytes> midi;
        int mode, multi, pageBase;
        bool programLit, comboLit;
    };

    // Traced: combo mode gives mode 49 and base 512; multi on keeps 512; program mode (48) with
    // multi still on keeps 512, since a multi page is used; multi off in program mode returns the
    // base to 0, matching PageTable's cases below.
    const Step steps[] = {
        { cmdComboMode,   concat ({ nrpn (1, 413, 1), nrpn (1, 407, 0), { sysEx ({ 0x31 }) } }), 49, 0, 512,  false, true },
        { cmdMulti,       concat ({ nrpn (1, 407, 1), nrpn (1, 413, 1), nrpn (1, 407, 1) }),     49, 1, 512,  false, true },
        { cmdProgramMode, concat ({ nrpn (1, 413, 0), nrpn (1, 407, 1), { sysEx ({ 0x30 }) } }), 48, 1, 512,  true,  false },
        { cmdMulti,       concat ({ nrpn (1, 407, 0), nrpn (1, 413, 0), nrpn (1, 407, 0) }),     48, 0, 0,    true,  false },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.command);
        rig.forgetSent();
        // The click is simulated by passing the button to the window as the broadcaster of a
        // change message.
        m.changeListenerCallback (&barButton (m, step.command));

        EXPECT_EQ (rig.sent(), step.midi);
        EXPECT_EQ (state.mode.load(), step.mode);
        EXPECT_EQ (state.multiMode.load(), step.multi);
        EXPECT_EQ (state.pageBase.load(), step.pageBase);
        // Every mode or multi change resets the current layer to 0.
        EXPECT_EQ (state.currentLayer.load(), 0);
        EXPECT_EQ (innerColour (barButton (m, cmdProgramMode)), step.programLit ? lit : unlit);
        EXPECT_EQ (innerColour (barButton (m, cmdComboMode)), step.comboLit ? lit : unlit);
        EXPECT_EQ (innerColour (barButton (m, cmdMulti)), step.multi != 0 ? lit : unlit);
    }

    // The synthesizer follows.
    rig.synth.settle();
    EXPECT_EQ (rig.synth.getMode(), 48);
    EXPECT_FALSE (rig.synth.isMultiOn());
}

TEST (MainComp, ModeReportFromTheSynthesizerSwitchesTheWindowAndSendsNothing)
{
    WindowRig rig;
    auto& m = rig.openMainComp();
    rig.deliver();
    rig.forgetSent();

    // A mode change made on the synthesizer's panel reaches the window as a report, and the window
    // takes it without sending anything back.
    rig.synth.pressModeButton (comboMode);
    rig.exchange();

    EXPECT_EQ (rig.state().mode.load(), (int) comboMode);
    EXPECT_EQ (rig.state().pageBase.load(), 512);
    EXPECT_EQ (innerColour (barButton (m, cmdComboMode)), lit);
    EXPECT_EQ (MainCompTestSeam::editorPanel (m)->layerLetter->text, "V-1");
    EXPECT_TRUE (rig.sent().empty());

    // Back to program mode, then a report of the mode already shown.
    for (int mode : { (int) programMode, (int) programMode })
    {
        rig.synth.pressModeButton (mode);
        rig.exchange();
        EXPECT_EQ (rig.state().mode.load(), mode);
        EXPECT_TRUE (rig.sent().empty());
    }
}

TEST (MainComp, ModeClicksAgainstAPeerThatEchoesModeCommandsEndInTheLastModeClicked)
{
    WindowRig rig;
    auto& m = rig.openMainComp();
    rig.deliver();

    SimulatedSynth::Faults echo;
    echo.echoModeCommands = true;
    rig.synth.setFaults (echo);

    // Matches the two mode-command sysEx messages the mode steps above send.
    auto isModeCommand = [] (const Bytes& b) { return b == sysEx ({ 0x30 }) || b == sysEx ({ 0x31 }); };

    // Clicks made before the echoes of the earlier ones return.
    const std::vector<std::vector<int>> bursts { { cmdComboMode }, { cmdComboMode, cmdProgramMode },
                                                 { cmdComboMode, cmdProgramMode, cmdComboMode }, { cmdProgramMode, cmdProgramMode } };

    for (const auto& clicks : bursts)
    {
        rig.forgetSent();
        for (int command : clicks)
            m.changeListenerCallback (&barButton (m, command));

        const auto sent = rig.sent();
        // Each click sends exactly one mode command, even a repeated click on the mode already
        // chosen.
        EXPECT_EQ (std::count_if (sent.begin(), sent.end(), isModeCommand), (long) clicks.size());

        // One round brings the echoes back; after it nothing more goes out.
        rig.exchange();
        rig.forgetSent();
        // A second round after the echoes must send nothing, so echoed mode commands are not
        // answered with new ones.
        rig.exchange();
        EXPECT_TRUE (rig.sent().empty());

        // Mode values are compared directly with the command ids here, as both tests rely on those
        // ids carrying the mode numbers.
        EXPECT_EQ (rig.state().mode.load(), clicks.back());
        EXPECT_EQ (rig.synth.getMode(), clicks.back());
    }
}

TEST (MainComp, RecvAsksForTheEditBufferOfTheMode)
{
    WindowRig rig;
    auto& m = rig.openMainComp();
    rig.deliver();

    rig.forgetSent();
    m.changeListenerCallback (&barButton (m, cmdReceive));
    EXPECT_EQ (rig.sent(), std::vector<Bytes> { sysEx ({ 0x06 }) });

    // Switching to combo mode sends its own MIDI; forgetting it afterwards leaves only the receive
    // request to compare.
    m.handleCommand (cmdComboMode);
    rig.forgetSent();
    m.changeListenerCallback (&barButton (m, cmdReceive));
    EXPECT_EQ (rig.sent(), std::vector<Bytes> { sysEx ({ 0x38 }) });
}

TEST (MainComp, CommandsWithoutATargetDoNothing)
{
    WindowRig rig;
    auto& m = rig.openMainComp();
    rig.deliver();
    rig.forgetSent();

    // cmdPreferences has no target here, and 12345 is no command at all; both must be ignored.
    for (int id : std::initializer_list<int> { cmdPreferences, 12345 })
        m.handleCommand (id);
    m.changeListenerCallback (MainCompTestSeam::appBar (m)->libraryButton.get());

    EXPECT_TRUE (rig.sent().empty());
    EXPECT_EQ (rig.state().hostSlotPanelOpen.load(), 0);
    // None of the panels a command could open is shown after these calls.
    EXPECT_FALSE (MainCompTestSeam::bankPageShown (m) || m.isWriteWindowOpen() || m.isMidiSetupOpen());
}

TEST (MainComp, ClosingLeavesNoSlotPanelFlagNorTransferBehind)
{
    WindowRig rig;
    auto& state = rig.state();
    auto& m = rig.openMainComp();

    // A chooser and a running transfer are opened first so that destroying the window has both a
    // slot-panel flag and a transfer to clear.
    m.handleCommand (cmdHostSlot);
    ASSERT_TRUE (m.isHostSlotChooserOpen());
    m.startTransfer (receiveProgramBank, 2);
    ASSERT_NE (MainCompTestSeam::transfers (m)->getPanel(), nullptr);
    ASSERT_EQ (state.transferActive.load(), 1);
    rig.mainComp.reset();

    EXPECT_EQ (state.hostSlotPanelOpen.load(), 0);
    EXPECT_EQ (state.transferActive.load(), 0);
    EXPECT_EQ (state.receiveActive.load(), 0);
    EXPECT_EQ (state.transferKind.load(), (int) noTransfer);

    // Host program changes load into the edit buffer again, not only into a chooser.
    state.virBank.setHostProgramName (7, "Seventh");
    rig.processor->setCurrentProgram (7);
    EXPECT_EQ (state.virBank.getEditRecord(), state.virBank.getHostProgram (7));
}

TEST (MainComp, EndOfTransferEventEndsTheTransferAndClosesItsPanel)
{
    WindowRig rig;
    auto& m = rig.openMainComp();
    auto& state = rig.state();
    rig.deliver();

    // The synthesizer does not answer: the transfer runs until its end event.
    SimulatedSynth::Faults silent;
    silent.silent = true;
    rig.synth.setFaults (silent);
    m.startTransfer (receiveAllProgramBanks, 0);
    ASSERT_NE (MainCompTestSeam::transfers (m)->getPanel(), nullptr);
    ASSERT_EQ (state.transferKind.load(), (int) receiveAllProgramBanks);

    state.postEvent (evReceiveFinished);
    rig.deliver();
    EXPECT_EQ (MainCompTestSeam::transfers (m)->getPanel(), nullptr);
    EXPECT_EQ (state.transferActive.load(), 0);
    EXPECT_EQ (state.receiveActive.load(), 0);
    EXPECT_EQ (state.transferKind.load(), (int) noTransfer);
}

//==============================================================================
TEST (MainCompEditor, OpensAtTheProcessorsSizeAndKeepsEveryResize)
{
    WindowRig rig;
    // The editor opens at the size kept in the processor, not at the 1148-wide default.
    rig.processor->editorWidth = 975;
    rig.processor->editorHeight = 596;

    auto& e = rig.openEditor();
    EXPECT_EQ (e.getWidth(), 975);
    EXPECT_EQ (e.getHeight(), 596);
    EXPECT_EQ (e.mainComp->getBounds(), juce::Rectangle<int> (0, 0, 975, 596));
    // The resize corner is 16 by 16 in the bottom-right corner: 975 - 16 = 959 and 596 - 16 = 580.
    EXPECT_EQ (e.resizeCorner->getBounds(), juce::Rectangle<int> (959, 580, 16, 16));
    EXPECT_FLOAT_EQ (rig.state().scaleFactor, 975.0f / 1148.0f);
    EXPECT_EQ (MainCompTestSeam::appBar (*e.mainComp)->getBounds(), juce::Rectangle<int> (0, 0, 975, 23));

    e.setSize (800, 500);
    // The new size is stored as two big-endian 32-bit values at bytes 20 and 24: 0x0320 is 800 and
    // 0x01f4 is 500.
    EXPECT_EQ (settingsBytes (rig.state(), 20, 8), (Bytes { 0, 0, 0x03, 0x20, 0, 0, 0x01, 0xf4 }));
    EXPECT_EQ (settingsBytes (rig.state(), 12, 8), (Bytes (8, 0)));
    EXPECT_EQ (rig.state().settingsBlob.getInt32 (60), 1000);
    EXPECT_EQ (rig.processor->editorWidth, 800);
    EXPECT_EQ (rig.processor->editorHeight, 500);

    rig.editor.reset();
    // Reopening uses the size saved by the last resize.
    auto& reopened = rig.openEditor();
    EXPECT_EQ (reopened.getBounds().getWidth(), 800);
    EXPECT_EQ (reopened.getBounds().getHeight(), 500);
}

TEST (MainCompEditor, HostAndCornerResizeWithinTheLimits)
{
    WindowRig rig;
    auto& e = rig.openEditor();

    EXPECT_TRUE (e.isResizable());
    ASSERT_EQ (e.getConstrainer(), &e.constrainer);
    EXPECT_EQ (e.constrainer.getMinimumWidth(), 452);
    EXPECT_EQ (e.constrainer.getMinimumHeight(), 150);
    EXPECT_EQ (e.constrainer.getMaximumWidth(), 1377);
    EXPECT_EQ (e.constrainer.getMaximumHeight(), 1017);
    // No fixed aspect ratio, so width and height are limited independently.
    EXPECT_FALSE (e.constrainer.getFixedAspectRatio() > 0.0);

    struct Case { juce::Rectangle<int> asked, got; };
    // Each dimension is clamped on its own: 100 by 50 grows to the 452 by 150 minimum, 4000 by
    // 3000 shrinks to 1377 by 1017, and a size on the limits is kept.
    const Case cases[] = {
        { { 0, 0, 100, 50 },    { 0, 0, 452, 150 } },
        { { 0, 0, 4000, 3000 }, { 0, 0, 1377, 1017 } },
        { { 0, 0, 452, 1017 },  { 0, 0, 452, 1017 } },
    };
    for (const auto& c : cases)
    {
        e.setBoundsConstrained (c.asked);
        EXPECT_EQ (e.getBounds(), c.got);
        EXPECT_EQ (e.mainComp->getBounds(), c.got);
        // Each constrained resize is also written back to the processor's stored width.
        EXPECT_EQ (rig.processor->editorWidth, c.got.getWidth());
    }
}

TEST (MainCompEditor, OpensAndClosesManyTimesAndStopsListeningWhenClosed)
{
    // Under the sanitizers this also shows that nothing leaks.
    WindowRig rig;
    // A hundred open, deliver and close cycles check that closing the editor leaves nothing
    // listening.
    for (int i = 0; i < 100; ++i)
    {
        rig.openEditor();
        rig.deliver();
        rig.editor.reset();
    }

    // Nobody takes the queue once the window is gone.
    rig.state().postEvent (evEditBufferReplaced);
    // The event stays pending, which shows no closed window still takes the queue.
    EXPECT_EQ (rig.state().getNumPendingEvents(), 1);
}

//==============================================================================
TEST (PageTable, ButtonTextsPageBasesAndLabels)
{
    // Per mode, multi flag and channel, the four page buttons' texts, page bases (-1 where
    // pressing that button changes no page) and layer labels.
    struct Case
    {
        int mode;
        bool multi;
        int channel;
        const char* buttons[4];
        int bases[4];
        const char* labels[4];
    };

    const Case cases[] = {
        { 48, false, 1,  { "Layer A", "Layer B", "", "" },                    { 0, 200, -1, -1 },        { "A", "B", "", "" } },
        { 48, true,  16, { "Chan. 16", "Chan. 17", "Chan. 18", "Chan. 19" }, { 512, 768, 1024, 1280 }, { "Ch-16", "Ch-17", "Ch-18", "Ch-19" } },
        { 49, false, 3,  { "Voice 1", "Voice 2", "Voice 3", "Voice 4" },     { 512, 768, 1024, 1280 }, { "V-1", "V-2", "V-3", "V-4" } },
        { 49, true,  5,  { "Chan. 5", "Chan. 6", "Chan. 7", "Chan. 8" },     { 512, 768, 1024, 1280 }, { "Ch-5", "Ch-6", "Ch-7", "Ch-8" } },
    };

    for (const auto& c : cases)
    {
        for (int p = 0; p < 4; ++p)
        {
            SCOPED_TRACE (juce::String (c.mode) + (c.multi ? " multi " : " ") + juce::String (p));
            EXPECT_EQ (PageTable::buttonText (c.mode, c.multi, c.channel, p), c.buttons[p]);
            const auto page = PageTable::page (c.mode, c.multi, c.channel, p);
            // Only the empty buttons of two-layer program mode change no page.
            EXPECT_EQ (page.changes, c.bases[p] >= 0);
            if (page.changes)
            {
                EXPECT_EQ (page.pageBase, c.bases[p]);
                EXPECT_EQ (page.label, c.labels[p]);
            }
        }
    }

    // The result depends on both arguments: 48 counts as two-layer only with false, while 7 counts
    // with true.
    EXPECT_TRUE (PageTable::isTwoLayerMode (48, false));
    EXPECT_TRUE (PageTable::isTwoLayerMode (7, true));
    EXPECT_FALSE (PageTable::isTwoLayerMode (49, false));
    EXPECT_FALSE (PageTable::isTwoLayerMode (48, true));

    // Multi and combo bases from 512 in steps of 256 map to edit-buffer offsets 0, 200, 400, 600;
    // 0 and 200 map to themselves, and a base not in the table, such as 99, gives 0.
    const int offsets[][2] = { { 0, 0 }, { 200, 200 }, { 512, 0 }, { 768, 200 }, { 1024, 400 }, { 1280, 600 }, { 99, 0 } };
    for (const auto& o : offsets)
        EXPECT_EQ (PageTable::editBufferOffset (o[0]), o[1]);
}

TEST (MainComp, CategoryTextsStopAt23)
{
    // Categories 0 to 23 have texts; any other number, negative included, gives an empty string.
    EXPECT_EQ (MainComp::categoryText (0), "- Not Assigned -");
    EXPECT_EQ (MainComp::categoryText (23), "Sound FX");
    EXPECT_EQ (MainComp::categoryText (24), "");
    EXPECT_EQ (MainComp::categoryText (25), "");
    EXPECT_EQ (MainComp::categoryText (-1), "");
}

TEST (MainComp, SlotLabelsNameBankAndOneBasedSlot)
{
    EXPECT_EQ (MainComp::slotLabel (0, 0), "A:001");
    // The bank index becomes a letter and the slot is shown one-based with three digits: bank 2,
    // slot 41 gives C:042.
    EXPECT_EQ (MainComp::slotLabel (2, 41), "C:042");
    EXPECT_EQ (MainComp::slotLabel (3, 127), "D:128");
}

TEST (MainComp, IgnoresChangeMessagesFromSendersItDoesNotKnow)
{
    WindowRig rig;
    auto& m = rig.openMainComp();
    rig.deliver();
    rig.forgetSent();

    juce::ChangeBroadcaster stranger;
    // A broadcaster the window does not know, and a null sender, are both ignored.
    m.changeListenerCallback (&stranger);
    m.changeListenerCallback (nullptr);
    // A bar's own message (not one of its buttons) is no command either.
    m.changeListenerCallback (MainCompTestSeam::appBar (m).get());

    EXPECT_TRUE (rig.sent().empty());
    EXPECT_EQ (rig.state().mode.load(), (int) programMode);
    // The page stays at 97 and the flash panel stays hidden, so none of these messages was taken
    // as a command.
    EXPECT_EQ (MainCompTestSeam::currentPage (m), 97);
    EXPECT_FALSE (MainCompTestSeam::flashPanel (m)->isVisible());
}
