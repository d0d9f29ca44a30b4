/*
 * Renders header tabs into images and inspects their pixels: only the text may be drawn, its
 * opacity follows the toggle and mouse state, and its size ignores the button's height. Each tab
 * borrows the look, which is detached again before the test lets go of the tab.
 */
#include "editor/HeaderLookAndFeel.h"
#include "editor/EmbeddedTypeface.h"
#include "editor/Palette.h"
#include "support/ButtonProbe.h"
#include "support/DefaultLookScope.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

TEST (HeaderLookAndFeel, DrawsTabTextOnlyFaintWhenOffAndOpaqueWhenOn)
{
    DefaultLookScope defaults;
    HeaderLookAndFeel look;

    struct Case
    {
        bool on;
        bool down;
        int alpha;
    };

    // A pressed tab looks like a selected one: only the tab that is neither on nor down is faint,
    // at 0x73 of 0xff, about 45 percent.
    for (const auto& c :
         {Case{false, false, 0x73}, Case{false, true, 0xff}, Case{true, false, 0xff}, Case{true, true, 0xff}})
    {
        juce::TextButton tab ("factory");
        tab.setLookAndFeel (&look);
        tab.setSize (300, 80);
        tab.setToggleState (c.on, juce::dontSendNotification);
        tab.setState (c.down ? juce::Button::buttonDown : juce::Button::buttonNormal);

        const auto image = renderComponent (tab);
        // The strongest pixel is measured because antialiased glyph edges are fainter than the
        // text colour itself.
        EXPECT_NEAR (maxAlpha (image, image.getBounds()), c.alpha, 2) << "on " << c.on << " down " << c.down;

        // The text colour only, no background anywhere.
        const auto others =
            countPixels (image, image.getBounds(),
                         [] (juce::Colour p)
                         {
                             // Faint edge pixels lose their colour to rounding.
                             return p.getAlpha() > 0x30 && !isNear (p.withAlpha (1.0f), Palette::colour20, 6);
                         });
        EXPECT_EQ (others, 0);
        EXPECT_EQ (image.getPixelAt (1, 1).getAlpha(), 0);
        tab.setLookAndFeel (nullptr);
    }
}

TEST (HeaderLookAndFeel, DrawsFiftySixPixelTextWhateverTheButtonsHeight)
{
    DefaultLookScope defaults;
    HeaderLookAndFeel look;
    juce::TextButton tab ("factory");
    tab.setLookAndFeel (&look);

    // The height of 30 passed in must not influence the 56 that comes back.
    const auto font = look.getTextButtonFont (tab, 30);
    EXPECT_FLOAT_EQ (font.getHeight(), 56.0f);
    EXPECT_EQ (font.getTypefacePtr(), EmbeddedTypeface::get());

    // In a 30-pixel tab the text overflows it and is cut at both edges; in a tall one it keeps
    // the size of 56-pixel text, far taller than 0.77 of 30.
    tab.setSize (300, 30);
    const auto ink = [] (juce::Colour p) { return p.getAlpha() > 0; };
    const auto low = boundsOfPixels (renderComponent (tab), ink);
    EXPECT_EQ (low.getY(), 0);
    EXPECT_EQ (low.getBottom(), 30);

    // At 120 pixels nothing is cut, so the ink shows the glyphs' real height, which may be less
    // than the font's 56.
    tab.setSize (300, 120);
    const auto tall = boundsOfPixels (renderComponent (tab), ink);
    EXPECT_GT (tall.getHeight(), 40);
    EXPECT_LE (tall.getHeight(), 56);

    tab.setLookAndFeel (nullptr);
}

TEST (HeaderLookAndFeel, PaintsAtAnySize)
{
    DefaultLookScope defaults;
    HeaderLookAndFeel look;
    ButtonProbe::paintsAtAnySize (look, {"user", "factory"});
}
