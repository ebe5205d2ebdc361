/*
 * Tests RetiredComponents, which holds components taken out of their parent until deleteWaiting()
 * or its own destruction deletes them, so an overlay can close itself from inside its own change
 * callback. Box records its deletion in an outside flag, and Owner retires the box when the box
 * reports.
 */
#include <gtest/gtest.h>

#include "RetiredComponents.h"

namespace
{
    // A box that reports a click on itself; its owner closes it from that report.
    struct Box : juce::Component, juce::ChangeBroadcaster
    {
        explicit Box (bool& goneFlag) : gone (goneFlag)   {}
        ~Box() override                                    { gone = true; }
        // A reference to a flag outside the box, so the test can see the deletion without touching
        // the deleted object.
        bool& gone;
    };

    struct Owner : juce::ChangeListener
    {
        juce::Component surface;
        std::unique_ptr<Box> box;
        RetiredComponents retired;

        void changeListenerCallback (juce::ChangeBroadcaster* sender) override
        {
            if (sender == box.get())
            {
                // The listener is removed before the box is handed over, so nothing more from it
                // reaches the owner.
                box->removeChangeListener (this);
                retired.retire (std::move (box));
            }
        }
    };
}

TEST (RetiredComponents, AnOverlayClosedFromItsOwnCallbackIsDeletedOnlyAfterIt)
{
    bool gone = false;
    Owner owner;
    owner.box = std::make_unique<Box> (gone);
    owner.surface.addAndMakeVisible (owner.box.get());
    owner.box->addChangeListener (&owner);
    auto* box = owner.box.get();

    box->sendChangeMessage();
    // Delivers the change message synchronously, so the owner retires the box while the box's own
    // dispatch is still running.
    box->dispatchPendingMessages();

    // Off screen at once, alive until the message loop's turn.
    EXPECT_EQ (owner.box, nullptr);
    EXPECT_FALSE (gone);
    EXPECT_EQ (owner.surface.getNumChildComponents(), 0);
    // The raw pointer is still usable here, because the box is not deleted until deleteWaiting().
    EXPECT_FALSE (box->isVisible());
    EXPECT_EQ (owner.retired.numWaiting(), 1);

    owner.retired.deleteWaiting();
    EXPECT_TRUE (gone);
    EXPECT_EQ (owner.retired.numWaiting(), 0);
}

TEST (RetiredComponents, WhatIsStillWaitingGoesWithTheOwner)
{
    bool gone = false;
    {
        RetiredComponents retired;
        retired.retire (std::make_unique<Box> (gone));
        // Retiring nullptr adds nothing, so the count stays at one.
        retired.retire (nullptr);
        EXPECT_EQ (retired.numWaiting(), 1);
    }
    EXPECT_TRUE (gone);
}
