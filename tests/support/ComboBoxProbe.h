#pragma once

#include "support/DisplayLock.h"
#include "support/OpenMenus.h"
#include "support/PixelProbe.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

// What a combo box of a look shows closed and with its menu open.
struct BoxLook
{
    juce::Colour closedFill;
    juce::Colour closedOutline;
    juce::Colour closedText;
    juce::Colour openFill;
    juce::Colour openText;
};

namespace ComboBoxProbe
{
// How far the box's icon square is from the given embedded arrow drawn there in the text colour
// over the fill (mean difference per channel).
inline double arrowDifference (const juce::Image& boxImage, juce::Rectangle<float> square, const char* data,
                               int size, juce::Colour fill, juce::Colour text)
{
    auto reference = blankImage (boxImage.getWidth(), boxImage.getHeight());
    {
        juce::Graphics g (reference);
        g.fillAll (fill);
        auto arrow = juce::Drawable::createFromImageData (data, static_cast<size_t> (size));
        arrow->replaceColour (juce::Colour (0xff000000), text);
        arrow->drawWithin (g, square, juce::RectanglePlacement::centred, 1.0f);
    }

    return meanDifference (boxImage, reference, square.getSmallestIntegerContainer());
}

inline juce::Label* labelOf (juce::ComboBox& box)
{
    for (auto* child : box.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;

    return nullptr;
}

// Checks one state of the box: fill, outline or square bottom corners, the label's colour and
// readable text, and which arrow the icon square shows.
inline void expectState (juce::ComboBox& box, juce::LookAndFeel& look, bool open, juce::Colour fill,
                         juce::Colour text, juce::Colour outline)
{
    SCOPED_TRACE (open ? "open" : "closed");
    const auto image = renderComponent (box);
    const auto w = box.getWidth();
    const auto h = box.getHeight();

    EXPECT_TRUE (pixelIs (image, w / 2 + 20, 5, fill));

    if (open)
    {
        EXPECT_TRUE (pixelIs (image, 0, h - 1, fill));
        EXPECT_TRUE (pixelIs (image, w - 1, h - 1, fill));
        EXPECT_LT (image.getPixelAt (0, 0).getAlpha(), 250);
    }
    else
    {
        EXPECT_TRUE (pixelIs (image, 1, h / 2, outline));
    }

    auto* label = labelOf (box);
    ASSERT_NE (label, nullptr);
    EXPECT_EQ (label->findColour (juce::Label::textColourId), text);
    EXPECT_GT (countPixelsNear (image, label->getBounds(), text, 8), 10);
    EXPECT_NE (fill, text);

    const auto s = static_cast<double> (look.getComboBoxFont (box).getAscent()) * 0.77;
    const auto m = (h - s) * 0.5;
    const auto square = juce::Rectangle<double> (w - s - m, m, s, s).toFloat();
    const auto down =
        arrowDifference (image, square, BinaryData::arrowDown_svg, BinaryData::arrowDown_svgSize, fill, text);
    const auto up =
        arrowDifference (image, square, BinaryData::arrowUp_svg, BinaryData::arrowUp_svgSize, fill, text);

    EXPECT_LT (open ? up : down, 2.0);
    EXPECT_GT (open ? down : up, 10.0);
}

// A box of the look, 160 x 32 as on the track rows, closed, opened and closed again. Its menu
// opens on the display, which this holds against the other test processes' windows meanwhile.
inline void expectBoxLook (juce::LookAndFeel& look, const BoxLook& expected)
{
    const DisplayLock display;
    juce::ComboBox box;
    box.setLookAndFeel (&look);
    box.addItem ("x4", 1);
    box.addItem ("x8", 2);
    box.setSelectedId (1, juce::dontSendNotification);
    box.setSize (160, 32);

    expectState (box, look, false, expected.closedFill, expected.closedText, expected.closedOutline);

    // Nothing changed: the box keeps its label rather than building a new one.
    const auto* label = labelOf (box);
    renderComponent (box);
    EXPECT_EQ (labelOf (box), label);

    box.showPopup();
    ASSERT_TRUE (box.isPopupActive());
    expectState (box, look, true, expected.openFill, expected.openText, expected.openFill);

    box.hidePopup();
    closeAllMenus();
    expectState (box, look, false, expected.closedFill, expected.closedText, expected.closedOutline);

    box.setLookAndFeel (nullptr);
}
} // namespace ComboBoxProbe
