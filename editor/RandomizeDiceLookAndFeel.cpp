/*
 * Turns a button's text into a number, looks that number up in a constant table of pip positions,
 * and fills the pips as one path in the press colour. Positions are column and row indices, scaled
 * to the button's size at each paint, so nothing is kept between paints.
 */
#include "RandomizeDiceLookAndFeel.h"

#include <array>

namespace
{
// The number a text starts with, read like the C library's atoi (leading blanks, a sign, digits),
// or 0. Only faces 1 to 6 draw, so reading stops as soon as the number is past them.
int readFace (const juce::String& text)
{
    auto p = text.getCharPointer();

    while (p.isWhitespace())
        ++p;

    auto sign = 1;

    if (*p == '-' || *p == '+')
    {
        sign = *p == '-' ? -1 : 1;
        ++p;
    }

    auto face = 0;

    // Stopping once past 6 keeps face at 69 or less, so a long digit string cannot overflow: "12"
    // stops at 12 and gives 0, as does "60", while "4x" gives 4.
    for (; p.isDigit() && face <= 6; ++p)
        face = face * 10 + static_cast<int> (*p - '0');

    return face <= 6 ? sign * face : 0;
}

enum Column
{
    left,
    centre,
    right
};

enum Row
{
    top,
    middle,
    bottom
};

struct Pip
{
    Column column;
    Row row;
};

struct Face
{
    // Unused entries of pips are zero, which reads as left, top; without count, face 1 would gain
    // a pip there.
    int count;
    std::array<Pip, 6> pips;
};

// The pips of faces 1 to 6, in drawing order.
constexpr std::array<Face, 6> faces{{
    {1, {{{centre, middle}}}},
    {2, {{{right, top}, {left, bottom}}}},
    {3, {{{centre, middle}, {right, top}, {left, bottom}}}},
    {4, {{{right, top}, {left, bottom}, {left, top}, {right, bottom}}}},
    {5, {{{centre, middle}, {right, top}, {left, bottom}, {left, top}, {right, bottom}}}},
    {6, {{{left, middle}, {right, middle}, {right, top}, {left, bottom}, {left, top}, {right, bottom}}}},
}};
} // namespace

void RandomizeDiceLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool,
                                               bool shouldDrawButtonAsDown)
{
    const auto face = readFace (button.getButtonText());

    if (face < 1 || face > 6)
        return;

    const auto w = static_cast<double> (button.getWidth());
    const auto h = static_cast<double> (button.getHeight());
    // Taken from the width alone, so pips stay round, and cut to a whole number: width 30 gives
    // 6.25, so 6.
    const auto diameter = static_cast<float> (static_cast<int> (5.0 * w / 24.0));
    const std::array<double, 3> xs{0.26 * w, 0.5 * w, 0.74 * w};
    const std::array<double, 3> ys{0.28 * h, 0.5 * h, 0.72 * h};

    juce::Path pips;

    const auto& pipsOfFace = faces[static_cast<size_t> (face - 1)];

    for (auto i = 0; i < pipsOfFace.count; ++i)
    {
        const auto& pip = pipsOfFace.pips[static_cast<size_t> (i)];
        pips.addEllipse (static_cast<float> (xs[pip.column]) - diameter / 2.0f,
                         static_cast<float> (ys[pip.row]) - diameter / 2.0f, diameter, diameter);
    }

    g.setColour (getPressColour (button, shouldDrawButtonAsDown));
    g.fillPath (pips);
}
