/*
 * Tests the MIDI set-up page as the main window uses it. Virtual MIDI devices are added to a
 * backend, a synth link is built over them, and the page is filled from that link. A port choice
 * goes from a scripted menu answer into the page's pending report, which is read as changeCode
 * times 1000 plus changeIndex. It reaches the link's ports through MidiSetupLink::apply with that
 * code and index. The tests cover layout, which presses open a list, what choosing a port sends
 * and saves, painting, repaint areas, and how a fresh page finds the open ports again.
 */
#include <gtest/gtest.h>

#include "MidiSetupLink.h"

#include "MenuTestRig.h"
#include "files/FileReader.h"
#include "files/PortSettingsFile.h"
#include "panels/RepaintRecorder.h"
#include "widgets/ChangeRecorder.h"
#include "widgets/WidgetTestSupport.h"

namespace
{
    // A synth link over virtual devices, and the set-up page on it as the
    // main window opens it.
    struct SetupRig
    {
        // Devices are added before the state and page are made, so the filled page lists them; the
        // ids keep the order added, so inputIds[i] is the i-th input device.
        explicit SetupRig (std::initializer_list<const char*> inputs = {}, std::initializer_list<const char*> outputs = {})
        {
            for (auto* name : inputs)
                inputIds.add (backend->addInputDevice (name));
            for (auto* name : outputs)
                outputIds.add (backend->addOutputDevice (name));

            state = std::make_unique<MidiCntrState> (backend);
            page = std::make_unique<MIDI_Setup> (*state);
            MidiSetupLink::fill (*page, *state);
            // Each report is packed as changeCode * 1000 + changeIndex, so code 300 with index 2
            // reads 300002.
            recorder = std::make_unique<ChangeRecorder> (*page, [this] { return page->changeCode * 1000 + page->changeIndex; });
        }

        ~SetupRig()
        {
            // Torn down newest first: the recorder watches the page, and the page was built on the
            // state.
            recorder.reset();
            page.reset();
            state.reset();
        }

        // What the page reported, read at delivery as its owner reads it.
        Codes deliver()
        {
            // The page's report waits as a pending message on the OK button until it is dispatched
            // here; the recorder then hands over what arrived.
            page->okButton.dispatchPendingMessages();
            return recorder->deliver();
        }

        void click (int x, int y)       { page->mouseDown (mouseEventAt (*page, x, y)); }

        // Chooses list position p in the box of the code through its menu.
        Codes choose (int code, int position)
        {
            // Menu ids are list position plus one, with id 1 for NONE, so position -1 answers 0,
            // the id a dismissed menu returns.
            menus->answers.push_back (position + 1);
            page->showPortMenu (code);
            return deliver();
        }

        ScopedDataFolder data;
        ScopedMenuScript menus;
        std::shared_ptr<VirtualMidiBackend> backend = std::make_shared<VirtualMidiBackend>();
        juce::StringArray inputIds, outputIds;
        std::unique_ptr<MidiCntrState> state;
        std::unique_ptr<MIDI_Setup> page;
        std::unique_ptr<ChangeRecorder> recorder;
    };

    // The bytes the link sends to an output when a choice opens it, and again on OK.
    const Bytes globalsRequest { 0xf0, 0x01, 0x26, 0x0e, 0xf7 };
}

TEST (MidiSetup, BuildsItsChildrenAsTheEditorPlacesThem)
{
    SetupRig rig;
    auto& page = *rig.page;

    // Size and child bounds before placing; placeInEditor below moves and resizes the children.
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (0, 0, 750, 250));
    EXPECT_EQ (page.okButton.getBounds(), juce::Rectangle<int> (686, 170, 60, 18));
    EXPECT_EQ (page.okButton.id, 1111);
    EXPECT_EQ (page.okButton.text, "OK");
    EXPECT_EQ (page.statusLabel.text, "------");
    EXPECT_EQ (page.statusLabel.getBounds(), juce::Rectangle<int> (40, 26, 400, 14));
    EXPECT_EQ (page.hintLabel.getName(), "glbLabel");
    EXPECT_EQ (page.hintLabel.getText(),
               "Tetra Global Settings should be set manually as follows:\n\nMIDI Channel = ALL\nMIDI Param Send = NRPN\n"
               "MIDI Param Receive = NRPN\nMIDI Controller Enable = ON\nMIDI SysEx Enable = ON\nMIDI OUT Select = OUT\n");
    EXPECT_FALSE (page.hintLabel.isEditable());

    page.placeInEditor();
    EXPECT_EQ (page.hintLabel.getBounds(), juce::Rectangle<int> (50, 310, 730, 160));
    EXPECT_EQ (page.okButton.getBounds(), juce::Rectangle<int> (690, 236, 74, 18));
    EXPECT_EQ (page.statusLabel.getBounds(), juce::Rectangle<int> (40, 30, 400, 14));
}

TEST (MidiSetup, OnlyPressesInsideABoxOpenItsListAndOnlyWhenItHoldsADevice)
{
    SetupRig rig ({ "In 1" }, { "Out 1" });

    struct Case { int x, y; const char* list; };
    // From these edges the input box spans x 61 to 349 and y 61 to 83, and the output box spans y
    // 111 to 133 up to x 349, all inclusive; (400, 300) lies outside both.
    const Case cases[] = {
        { 60, 70, nullptr }, { 61, 61, "in" }, { 349, 83, "in" }, { 350, 70, nullptr }, { 61, 84, nullptr },
        { 100, 60, nullptr }, { 100, 110, nullptr }, { 100, 111, "out" }, { 349, 133, "out" }, { 100, 134, nullptr },
        { 400, 300, nullptr },
    };

    for (const auto& c : cases)
    {
        // Cleared for each case, so a menu opened by the previous press is not counted.
        rig.menus->menus.clear();
        rig.click (c.x, c.y);

        if (c.list == nullptr)
        {
            EXPECT_TRUE (rig.menus->menus.empty()) << c.x << ", " << c.y;
            continue;
        }

        ASSERT_EQ (rig.menus->menus.size(), 1u) << c.x << ", " << c.y;
        const auto device = juce::String (c.list) == "in" ? "In 1" : "Out 1";
        // Each list holds NONE plus the single device, with ids counting from 1.
        EXPECT_EQ (idsAndTexts (rig.menus->menus[0]), (std::vector<std::pair<int, juce::String>> { { 1, "NONE" }, { 2, device } }));
        EXPECT_EQ (rig.menus->targets[0], nullptr);        // at the mouse
    }

    // Without devices there is nothing to choose: no list opens.
    SetupRig none;
    // With no devices the list holds only NONE, so presses inside either box open nothing.
    EXPECT_EQ (none.page->inputList, juce::StringArray { "NONE" });
    none.click (100, 70);
    none.click (100, 120);
    EXPECT_TRUE (none.menus->menus.empty());
}

TEST (MidiSetup, ReportsTheChosenPositionAndOkButNotADismissedList)
{
    SetupRig rig ({ "In 1", "In 2", "In 3" }, { "Out 1" });

    // 300002 splits as code 300 and index 2; the output choice 302000 splits as code 302 and index
    // 0.
    EXPECT_EQ (rig.choose (midiSetupInputChosen, 2), (Codes { 300002 }));
    EXPECT_EQ (rig.page->chosenInput, 2);
    EXPECT_EQ (rig.choose (midiSetupOutputChosen, 0), (Codes { 302000 }));
    EXPECT_EQ (rig.page->chosenOutput, 0);
    // A dismissed menu sends no report and leaves the earlier choice in place.
    EXPECT_EQ (rig.choose (midiSetupInputChosen, -1), Codes {});      // dismissed
    EXPECT_EQ (rig.page->chosenInput, 2);

    rig.page->okButton.buttonClicked (rig.page->okButton.childButton.get());
    EXPECT_EQ (rig.deliver(), (Codes { 203000 }));       // the index of the last choice stays
}

TEST (MidiSetup, ChoicesOpenAndClosePortsAndOkAsksForTheGlobalsAndKeepsEverything)
{
    // Three outputs, two of one name: positions stay apart.
    SetupRig rig ({ "Tetra Out" }, { "Desk", "Tetra In", "Tetra In" });
    auto& page = *rig.page;
    auto& state = *rig.state;

    // Position 0 of each list is NONE, so list position p names device p - 1.
    EXPECT_EQ (page.inputList, (juce::StringArray { "NONE", "Tetra Out" }));
    EXPECT_EQ (page.outputList, (juce::StringArray { "NONE", "Desk", "Tetra In", "Tetra In" }));
    EXPECT_EQ (page.chosenOutput, 0);
    EXPECT_EQ (page.outputOpen, 0);

    // The second "Tetra In" (position 3).
    rig.choose (midiSetupOutputChosen, 3);
    // For a port choice, apply returns false; it returns true for OK below, telling the owner to
    // close the page. Position 3 opens output device 2, sends it the globals request and writes
    // the settings file. portNames[0] holds the input and portNames[1] the output.
    EXPECT_FALSE (MidiSetupLink::apply (page, state, page.changeCode, page.changeIndex));
    EXPECT_EQ (page.chosenOutput, 3);
    EXPECT_EQ (page.outputOpen, 1);
    EXPECT_EQ (state.listPorts().outputIndex, 2);
    EXPECT_EQ (state.portNames[1], "Tetra In");
    EXPECT_EQ (rig.backend->getSentBytes (rig.outputIds[2]), (std::vector<Bytes> { globalsRequest }));
    EXPECT_TRUE (rig.data.file ("T4_plugsts.dat").existsAsFile());

    rig.choose (midiSetupInputChosen, 1);
    MidiSetupLink::apply (page, state, page.changeCode, page.changeIndex);
    EXPECT_EQ (page.inputOpen, 1);
    EXPECT_EQ (state.portNames[0], "Tetra Out");

    // OK: the globals asked for once more, and the page is to close.
    rig.page->okButton.buttonClicked (rig.page->okButton.childButton.get());
    rig.deliver();
    // Cleared so that only the request made by OK is seen.
    rig.backend->clearRecords (rig.outputIds[2]);
    EXPECT_TRUE (MidiSetupLink::apply (page, state, page.changeCode, page.changeIndex));
    EXPECT_EQ (rig.backend->getSentBytes (rig.outputIds[2]), (std::vector<Bytes> { globalsRequest }));

    // Closing keeps the choice in the ports file.
    state.loadSavePortSettings (1);
    EXPECT_EQ (FileReader::readWhole (rig.data.file (PortSettingsFile::fileName)),
               PortSettingsFile::encode ({ "Tetra Out", "Tetra In", "NONE" }));

    // A page opened again shows what is open.
    MIDI_Setup again (state);
    MidiSetupLink::fill (again, state);
    EXPECT_EQ (again.chosenInput, 1);
    // The reopened page shows position 3, not the first Tetra In at 2, so two devices with one
    // name stay apart.
    EXPECT_EQ (again.chosenOutput, 3);
    EXPECT_EQ (again.outputOpen, 1);
}

TEST (MidiSetup, NoneClosesThatPortAndDarkensItsLamp)
{
    SetupRig rig ({ "Tetra Out" }, { "Tetra In" });
    auto& page = *rig.page;
    auto& state = *rig.state;

    rig.choose (midiSetupOutputChosen, 1);
    MidiSetupLink::apply (page, state, page.changeCode, page.changeIndex);
    rig.choose (midiSetupInputChosen, 1);
    MidiSetupLink::apply (page, state, page.changeCode, page.changeIndex);
    ASSERT_EQ (page.outputOpen, 1);
    ASSERT_EQ (page.inputOpen, 1);

    rig.choose (midiSetupOutputChosen, 0);
    MidiSetupLink::apply (page, state, page.changeCode, page.changeIndex);
    // Position 0 closes the device on the backend as well as in the link, and the port's name
    // falls back to NONE.
    EXPECT_EQ (page.outputOpen, 0);
    EXPECT_EQ (page.chosenOutput, 0);
    EXPECT_FALSE (state.isOutputOpen());
    EXPECT_EQ (state.portNames[1], "NONE");
    EXPECT_EQ (rig.backend->getNumOpenPorts (rig.outputIds[0]), 0);

    // Nothing more goes out.
    rig.backend->clearRecords (rig.outputIds[0]);
    // Records were cleared first, so any byte sent now would show; with no output open, the
    // request sends nothing.
    state.requestGlobalParameters();
    EXPECT_TRUE (rig.backend->getSentBytes (rig.outputIds[0]).empty());

    rig.choose (midiSetupInputChosen, 0);
    MidiSetupLink::apply (page, state, page.changeCode, page.changeIndex);
    EXPECT_EQ (page.inputOpen, 0);
    EXPECT_EQ (rig.backend->getNumOpenPorts (rig.inputIds[0]), 0);
    EXPECT_EQ (state.portNames[0], "NONE");
}

TEST (MidiSetup, PaintsTheChosenEntriesAndLitLampsOnly)
{
    SetupRig rig ({ "Tetra Out" }, { "Tetra In" });
    auto& page = *rig.page;
    page.setSize (800, 480);

    auto pixelAt = [&page] (int x, int y)
    {
        return page.createComponentSnapshot (page.getLocalBounds()).getPixelAt (x, y);
    };

    // Sampled before any lamp is lit and used as the dark colour; each snapshot is taken fresh, so
    // it reflects the fields just set.
    const auto darkLamp = pixelAt (335, 72);
    page.inputOpen = 1;
    page.chosenInput = 1;
    // The input lamp at (335, 72) turns pure red, while the output lamp at (335, 122) keeps the
    // dark colour.
    EXPECT_EQ (pixelAt (335, 72), juce::Colour (0xffff0000));
    EXPECT_EQ (pixelAt (335, 122), darkLamp);
    EXPECT_NE (darkLamp, juce::Colour (0xffff0000));

    // Positions the lists do not have draw no entry and nothing breaks.
    page.chosenOutput = 9;
    page.chosenInput = -3;
    // The output lamp stays dark because outputOpen was never set, whatever the out-of-range
    // choices.
    EXPECT_EQ (pixelAt (335, 122), darkLamp);
}

TEST (MidiSetup, TheOnLineTextAndAPortChoiceRepaintOnlyTheirOwnAreas)
{
    SetupRig rig ({ "Tetra Out" }, { "Tetra In" });
    auto& page = *rig.page;
    page.placeInEditor();
    page.setBounds (0, 0, 1148, 676);
    RepaintRecorder repaints (page);

    page.statusLabel.setText ("DSI:  TETRA ON-LINE");
    // After placeInEditor the label sits at y 30, and setting its text repaints just that
    // rectangle.
    EXPECT_EQ (repaints.take().getBounds(), juce::Rectangle<int> (40, 30, 400, 14));

    rig.choose (midiSetupOutputChosen, 1);
    // Drops the repaints caused by choosing, so the next take holds only what apply repainted.
    repaints.take();
    MidiSetupLink::apply (page, *rig.state, page.changeCode, page.changeIndex);
    EXPECT_EQ (repaints.take().getBounds(), MIDI_Setup::portArea());
}

TEST (MidiSetup, APageOpenedAfterTheDeviceListChangedFindsTheOpenPortsByName)
{
    SetupRig rig ({ "Desk In", "Tetra Out" }, { "Desk", "Tetra In" });
    auto& state = *rig.state;

    rig.choose (midiSetupInputChosen, 2);
    MidiSetupLink::apply (*rig.page, state, rig.page->changeCode, rig.page->changeIndex);
    rig.choose (midiSetupOutputChosen, 2);
    MidiSetupLink::apply (*rig.page, state, rig.page->changeCode, rig.page->changeIndex);

    struct Shown { int input; juce::String inputName; int inputLamp; int output; juce::String outputName; int outputLamp; };
    // Each call builds a fresh page on the same state and reads what it shows, so the page must
    // find the open ports again from the current device list.
    auto openPage = [&state]
    {
        MIDI_Setup page (state);
        MidiSetupLink::fill (page, state);
        return Shown { page.chosenInput, page.inputList[page.chosenInput], page.inputOpen,
                       page.chosenOutput, page.outputList[page.chosenOutput], page.outputOpen };
    };

    // A device listed before the open ones goes away: the open ports move up one.
    rig.backend->removeDevice (rig.inputIds[0]);
    rig.backend->removeDevice (rig.outputIds[0]);
    // Tetra Out was input position 2 and Tetra In output position 2; with the first device of each
    // list gone, both are found at position 1 by name.
    auto shown = openPage();
    EXPECT_EQ (shown.input, 1);
    EXPECT_EQ (shown.inputName, "Tetra Out");
    EXPECT_EQ (shown.inputLamp, 1);
    EXPECT_EQ (shown.output, 1);
    EXPECT_EQ (shown.outputName, "Tetra In");
    EXPECT_EQ (shown.outputLamp, 1);

    // The open devices themselves go away: "NONE", lamps dark.
    rig.backend->removeDevice (rig.inputIds[1]);
    rig.backend->removeDevice (rig.outputIds[1]);
    shown = openPage();
    EXPECT_EQ (shown.inputName, "NONE");
    EXPECT_EQ (shown.inputLamp, 0);
    EXPECT_EQ (shown.outputName, "NONE");
    EXPECT_EQ (shown.outputLamp, 0);
}

TEST (MidiSetup, AtMostOneOutputIsOpenAfterAnyChoices)
{
    SetupRig rig ({}, { "Desk", "Tetra In", "Tetra In" });
    auto& state = *rig.state;

    // Sums the open ports over every output id, so a device opened twice or a second open device
    // would push the count past one.
    auto openOutputs = [&rig]
    {
        int open = 0;
        for (const auto& id : rig.outputIds)
            open += rig.backend->getNumOpenPorts (id);
        return open;
    };

    // Each step: the position chosen, and how many outputs are open after it.
    const struct { int position; int open; } steps[] = { { 1, 1 }, { 2, 1 }, { 3, 1 }, { 2, 1 }, { 2, 1 }, { 0, 0 }, { 3, 1 }, { 9, 0 } };

    for (const auto& step : steps)
    {
        // apply gets the code and position directly, skipping the menu. Choosing 2 twice keeps one
        // port open, switching between the same-named devices at 2 and 3 closes the other, and 9,
        // past the list, leaves none open.
        MidiSetupLink::apply (*rig.page, state, midiSetupOutputChosen, step.position);
        EXPECT_EQ (openOutputs(), step.open) << "after position " << step.position;
    }
}
