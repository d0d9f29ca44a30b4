#include "presets/PresetManagerComponent.h"

#include "editor/Palette.h"
#include "engine/KEPDrumAudioProcessor.h"
#include "support/MessagePump.h"
#include "support/ScopedTemporaryFolder.h"
#include "support/SyntheticMouseEvent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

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
} // namespace
