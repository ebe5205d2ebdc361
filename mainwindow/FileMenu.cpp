/*
 * Builds the FILE menu for the current mode and carries out its three items. A load has the files
 * helper choose and read a file and then puts the loaded record into the edit buffer. A save
 * writes the edit buffer's program or combo dump under its first voice name, and about toggles the
 * about box.
 */
#include "FileMenu.h"
#include "SynthWrite.h"

#include "files/FileKind.h"

juce::PopupMenu FileMenu::build (const char* loadText) const
{
    juce::PopupMenu menu;
    menu.addItem (loadItem, loadText);
    menu.addItem (saveItem, "Save " + state.virBank.getVoiceName (0));
    menu.addSeparator();
    menu.addItem (aboutItem, "About");
    return menu;
}

juce::PopupMenu FileMenu::buildProgram() const     { return build ("Load Single Program"); }
juce::PopupMenu FileMenu::buildCombo() const       { return build ("Load Single Combo"); }

void FileMenu::chooseProgram (int id)              { choose (id, false); }
void FileMenu::chooseCombo (int id)                { choose (id, true); }

juce::MemoryBlock FileMenu::buildProgramFile() const
{
    // The flag picks the program form; buildComboFile passes true for the combo form.
    return SynthWrite::editBufferDump (state.virBank, false);
}

juce::MemoryBlock FileMenu::buildComboFile() const
{
    return SynthWrite::editBufferDump (state.virBank, true);
}

void FileMenu::choose (int id, bool combo)
{
    switch (id)
    {
        case loadItem:
        {
            auto onLoad = whenLoaded ([this, combo]
            {
                // Nothing is put when the files helper holds no loaded record of the matching
                // kind.
                if (combo && files.loadedCombo != nullptr)
                    state.putComboRecord (false, 0, files.loadedCombo->getRecord());
                else if (! combo && files.loadedProgram != nullptr)
                    state.putProgramRecord (false, 0, 0, files.loadedProgram->getRecord());
            });

            if (combo)
                files.chooseAndReadComboFile (onLoad);
            else
                files.chooseAndReadProgramFile (onLoad);
            break;
        }

        case saveItem:
            // The file name comes from the edit buffer's first voice name at the moment of the
            // choice.
            if (combo)
                saveToFile (fkSaveCombo, state.virBank.getVoiceName (0), "Combo", [this] { return buildComboFile(); });
            else
                saveToFile (fkSaveProgram, state.virBank.getVoiceName (0), "Program", [this] { return buildProgramFile(); });
            break;

        case aboutItem:
            hooks.toggleAboutBox();
            break;

        // Other ids, such as 0, do nothing.
        default:
            break;
    }
}
