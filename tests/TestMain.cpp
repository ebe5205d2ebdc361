#include <gtest/gtest.h>
#include <juce_events/juce_events.h>
#include "files/DataFolder.h"

#include "support/XServerForTests.h"

#include <memory>

// JUCE's message manager and desktop live for the whole test run.
class JuceEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        xServer = std::make_unique<XServerForTests>();
        juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>();

        // Data files go to a scratch folder, never the user's own.
        dataFolder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                         .getChildFile ("quorvane-tests-" + juce::Uuid().toString());
        DataFolder::setOverride (dataFolder);
    }

    void TearDown() override
    {
        DataFolder::setOverride ({});
        dataFolder.deleteRecursively();
        juce.reset();
        xServer.reset();
    }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
    juce::File dataFolder;
    std::unique_ptr<XServerForTests> xServer;
};

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    ::testing::AddGlobalTestEnvironment (new JuceEnvironment());
    return RUN_ALL_TESTS();
}
