#include "presets/PresetManagerComponent.h"
#include "presets/UserPresetRow.h"

#include "editor/Palette.h"
#include "engine/KEPDrumAudioProcessor.h"
#include "support/DesktopMouse.h"
#include "support/MessagePump.h"
#include "support/PixelProbe.h"
#include "support/RepaintedPicture.h"
#include "support/ScopedTemporaryFolder.h"
#include "support/SyntheticMouseEvent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <utility>

namespace
{
// Premultiplied snapshots round each channel by up to one step.
bool looksLike (juce::Colour actual, juce::Colour expected)
{
    const auto near = [] (juce::uint8 a, juce::uint8 b) { return std::abs (int (a) - int (b)) <= 1; };
    return near (actual.getRed(), expected.getRed()) && near (actual.getGreen(), expected.getGreen()) &&
           near (actual.getBlue(), expected.getBlue()) && near (actual.getAlpha(), expected.getAlpha());
}

// The user tab builds real slot files: they go into a HOME of the test's own.
class PresetManagerComponentTest : public testing::Test
{
protected:
    PresetManagerComponentTest()
    {
        browser.setBounds (0, 0, 1264, 948);
        browser.setVisible (true);
    }

    ScopedTemporaryFolder home;
    ScopedEnvironmentVariable homeVariable{"HOME", home.folder.getFullPathName()};
    KEPDrumAudioProcessor processor;
    PresetManagerComponent browser{processor};
};

TEST_F (PresetManagerComponentTest, FactoryTabTurnsOnOnceTheMessageLoopRuns)
{
    EXPECT_EQ (browser.presetList.getModel(), &browser.factoryModel);
    EXPECT_FALSE (browser.factoryTab.getToggleState());
    EXPECT_FALSE (browser.userTab.getToggleState());

    ASSERT_TRUE (pumpUntil ([&] { return browser.factoryTab.getToggleState(); }));
    EXPECT_FALSE (browser.userTab.getToggleState());
    EXPECT_EQ (browser.presetList.getModel(), &browser.factoryModel);

    browser.userTab.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return browser.userTab.getToggleState(); }));
    EXPECT_FALSE (browser.factoryTab.getToggleState());
    EXPECT_EQ (browser.presetList.getModel(), &browser.userModel);

    browser.userTab.triggerClick();
    pumpFor (20);
    EXPECT_TRUE (browser.userTab.getToggleState());
    EXPECT_EQ (browser.presetList.getModel(), &browser.userModel);
}

TEST_F (PresetManagerComponentTest, ClicksBesideThePanelHideIt)
{
    struct Case
    {
        float x;
        float y;
        bool hides;
    };

    for (const auto& c :
         {Case{375.0f, 500.0f, true}, Case{889.0f, 500.0f, true}, Case{376.0f, 500.0f, false},
          Case{888.0f, 500.0f, false}, Case{600.0f, 2.0f, false}, Case{600.0f, 945.0f, false}})
    {
        browser.setVisible (true);
        browser.mouseDown (mouseEventAt (browser, c.x, c.y));
        EXPECT_EQ (browser.isVisible(), !c.hides) << c.x << ", " << c.y;
    }
}

TEST_F (PresetManagerComponentTest, LaysOutThePanelAndItsTabs)
{
    EXPECT_EQ (browser.userTab.getBounds(), juce::Rectangle<int> (632, 838, 256, 90));
    EXPECT_EQ (browser.factoryTab.getBounds(), juce::Rectangle<int> (376, 838, 256, 90));
    EXPECT_EQ (browser.presetList.getBounds(), juce::Rectangle<int> (381, 100, 502, 718));
    EXPECT_EQ (browser.presetList.getRowHeight(), 34);
}

TEST_F (PresetManagerComponentTest, PaintsTheDimPanelSeparatorAndTheSelectedTabsOutline)
{
    ASSERT_TRUE (pumpUntil ([&] { return browser.factoryTab.getToggleState(); }));
    auto image = browser.createComponentSnapshot (browser.getLocalBounds());

    EXPECT_TRUE (looksLike (image.getPixelAt (100, 500),
                            Palette::colour14.withAlpha (static_cast<juce::uint8> (0xd9))));
    EXPECT_TRUE (looksLike (image.getPixelAt (632, 99), Palette::colour16));
    EXPECT_TRUE (looksLike (image.getPixelAt (632, 95), Palette::colour20));
    EXPECT_TRUE (looksLike (image.getPixelAt (380, 95), Palette::colour16));
    // Factory on: the outline rises at the middle and runs right, closing off the user tab.
    EXPECT_TRUE (looksLike (image.getPixelAt (632, 890), Palette::colour20));
    EXPECT_TRUE (looksLike (image.getPixelAt (800, 838), Palette::colour20));
    EXPECT_FALSE (looksLike (image.getPixelAt (450, 838), Palette::colour20));

    browser.userTab.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return browser.userTab.getToggleState(); }));
    image = browser.createComponentSnapshot (browser.getLocalBounds());
    EXPECT_TRUE (looksLike (image.getPixelAt (450, 838), Palette::colour20));
    EXPECT_FALSE (looksLike (image.getPixelAt (800, 838), Palette::colour20));
}

TEST_F (PresetManagerComponentTest, WhatATabSwitchRepaintsEqualsAFreshPaint)
{
    RepaintedPicture shown (browser);

    // The pending first click turns the factory tab on; then the user tab, and back.
    bool pending = true;

    for (auto* tab : {&browser.factoryTab, &browser.userTab, &browser.factoryTab})
    {
        SCOPED_TRACE (tab->getButtonText());

        if (!std::exchange (pending, false))
            tab->triggerClick();

        ASSERT_TRUE (pumpUntil ([&] { return tab->getToggleState(); }));
        pumpFor (100);
        EXPECT_EQ (largestDifference (shown.update(), shown.freshPaint()), 0);
    }
}

//==============================================================================
// Renaming a slot in a low browser: the list's view area is 270 pixels, under eight rows.

class LowBrowserTest : public PresetManagerComponentTest
{
protected:
    LowBrowserTest()
    {
        browser.setBounds (0, 0, 1264, 500);
        pumpUntil ([&] { return browser.factoryTab.getToggleState(); });
        mouse.click (browser.userTab, browser.userTab.getLocalBounds().getCentre(),
                     juce::ModifierKeys::leftButtonModifier);
        pumpUntil ([&] { return browser.presetList.getModel() == &browser.userModel; });
    }

    juce::Viewport& viewport() { return *browser.presetList.getViewport(); }

    juce::Component::SafePointer<UserPresetRow> rowShowing (int row, int viewTop)
    {
        viewport().setViewPosition (0, viewTop);
        return dynamic_cast<UserPresetRow*> (browser.presetList.getComponentForRowNumber (row));
    }

    // In the middle of the part of the target that the list shows.
    void click (juce::Component& target)
    {
        const auto shown = target.getLocalArea (&viewport(), viewport().getLocalBounds())
                               .getIntersection (target.getLocalBounds());
        mouse.click (target, shown.getCentre(), juce::ModifierKeys::leftButtonModifier);
    }

    // A turn of the wheel at a point of the browser, through its window.
    void wheel (juce::Point<int> position, float deltaY)
    {
        if (auto* peer = browser.getPeer())
            peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, position.toFloat(),
                                    juce::Time::currentTimeMillis(), {0.0f, deltaY, false, false, false});
    }

    DesktopMouse mouse{browser};
};

TEST_F (LowBrowserTest, EditingANameScrollsOnlyWhatBringsItsRowWhollyIntoView)
{
    ASSERT_EQ (viewport().getViewHeight(), 270);

    struct Case
    {
        int row;
        int viewTop;
        int viewTopAfter;
    };

    // Row 16 lies wholly in view at 400: a scroll by its place in the list would take it, and the
    // label opening its editor, out of the list's rows. Row 7 is cut by 2 pixels at the bottom,
    // row 11 by 26 at the top.
    for (const auto& c :
         {Case{16, 400, 400}, Case{0, 0, 0}, Case{3, 0, 0}, Case{7, 0, 2}, Case{11, 400, 374}})
    {
        SCOPED_TRACE ("row " + juce::String (c.row) + " at " + juce::String (c.viewTop));
        auto row = rowShowing (c.row, c.viewTop);
        ASSERT_NE (row, nullptr);

        click (row->editButton);
        pumpFor (20);

        ASSERT_NE (row, nullptr);
        EXPECT_EQ (browser.presetList.getComponentForRowNumber (c.row), row.getComponent());
        EXPECT_TRUE (row->nameLabel.isBeingEdited());
        EXPECT_EQ (viewport().getViewPositionY(), c.viewTopAfter);

        row->nameLabel.hideEditor (true);
    }
}

TEST_F (LowBrowserTest, AWheelTurnWhileANameIsTypedKeepsTheName)
{
    auto row = rowShowing (0, 0);
    ASSERT_NE (row, nullptr);
    click (row->editButton);
    pumpFor (20);
    auto* typing = row->nameLabel.getCurrentTextEditor();
    ASSERT_NE (typing, nullptr);
    typing->selectAll();
    typing->insertTextAtCaret ("Kick Study");

    // Down to the end of the list, the first turn over the name being typed: row 0 leaves the
    // list's rows.
    const auto overName = browser.getLocalPoint (typing, typing->getLocalBounds().getCentre());

    for (int turn = 0; turn < 20 && viewport().getViewPositionY() < 700; ++turn)
        wheel (overName, -1.0f);

    pumpFor (20);
    ASSERT_GE (viewport().getViewPositionY(), 700);
    const auto folder = UserPresetRow::presetFolder();
    EXPECT_TRUE (folder.getChildFile ("TP1presetKick Study.bin").existsAsFile());
    EXPECT_FALSE (folder.getChildFile ("TP1presetUser 1.bin").exists());

    viewport().setViewPosition (0, 0);
    auto* rebuilt = dynamic_cast<UserPresetRow*> (browser.presetList.getComponentForRowNumber (0));
    ASSERT_NE (rebuilt, nullptr);
    EXPECT_EQ (rebuilt->nameLabel.getText(), "Kick Study");
}
} // namespace
