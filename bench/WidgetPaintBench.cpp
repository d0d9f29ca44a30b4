/*
 * Times one paint pass over a stand-alone copy of the editor's widgets, drawn into a software
 * image. The constructor sets each widget up and registers it in one list, whose order is the
 * paint order; layout then gives bounds in window pixels, and paint walks the list. Layout has to
 * run before paint, because a widget with empty bounds is skipped. The same skip hides whichever
 * of the two step grids is not wanted.
 */
#include "EditorLooks.h"

#include "editor/DrumTrackButton.h"
#include "editor/FrequencyLabel.h"
#include "editor/ModulationSlider.h"
#include "editor/PanParameterSlider.h"
#include "editor/ParameterSlider.h"
#include "editor/PopupButton.h"
#include "engine/ConstantTables.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

namespace
{
constexpr int voices = 6;
constexpr int steps = 16;

// The window's widgets as the editor sets them up and lays them out, without the editor, its
// attachments and its own background: what a full repaint asks of the widgets alone.
class WidgetWindow
{
public:
    WidgetWindow()
    {
        // A component without a look or a parent falls back to the default look. The knobs are
        // configured before they join the window, so the default has to match the window's look.
        juce::LookAndFeel::setDefaultLookAndFeel (&looks.pelora);
        window.setLookAndFeel (&looks.pelora);

        addButton (play, PlayButtonText, looks.transport);
        addButton (stop, StopButtonText, looks.transport);

        for (int v = 0; v < voices; ++v)
            addVoice (v);

        for (int i = 0; i < steps; ++i)
        {
            auto& button = patternButtons[static_cast<size_t> (i)];
            button.setClickingTogglesState (true);
            button.setRadioGroupId (3330);
            // Captions run from 'A' for i = 0 to 'P' for i = 15.
            addButton (button, juce::String::charToString (static_cast<juce::juce_wchar> ('A' + i)),
                       looks.track);
        }

        // Index 2 is the button captioned C; the shared radio group lets one of these siblings be
        // on at a time.
        patternButtons[2].setToggleState (true, juce::dontSendNotification);

        laneBox.addItemList ({"Gates", "Delay", "Random Skip"}, 1);
        // Item ids start at 1, so this shows "Gates". It is only a caption here: the flag passed
        // to layout decides which grid appears.
        laneBox.setSelectedId (1, juce::dontSendNotification);
        addBox (laneBox, &looks.track);
    }

    ~WidgetWindow()
    {
        // JUCE expects nothing to refer to a look when the look is destroyed, so the widgets, the
        // window and the default all let go here, while everything still exists.
        for (auto* component : painted)
            component->setLookAndFeel (nullptr);

        window.setLookAndFeel (nullptr);
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

    // The canvas mapping of the editor's layout.
    void layout (int width, int height, bool showsStepValues)
    {
        // The design is 1264 units wide at 4:3, centred across a wider window. At 1264 x 948 the
        // margin is 0 and the scale 1; at 1400 x 948 the margin is 68 and the scale still 1. The
        // margin shifts x only.
        const auto margin = static_cast<int> ((width - height * 4.0 / 3.0) * 0.5);
        const auto scale = (width - 2 * margin) / 1264.0;
        const auto place = [margin, scale] (juce::Component& c, double x, double y, double w, double h)
        {
            // Position and size are each cut to whole pixels. At 1706 x 1279 the scale is about
            // 1.35, so a cell at x 54 with width 44 lands at 72 with width 59.
            c.setBounds (static_cast<int> (scale * x + margin), static_cast<int> (scale * y),
                         static_cast<int> (scale * w), static_cast<int> (scale * h));
        };

        window.setSize (width, height);
        place (laneBox, 54, 532, 206, 32);
        place (play, 922, 531, 33, 33);
        place (stop, 962, 531, 33, 33);

        for (int i = 0; i < steps; ++i)
            place (patternButtons[static_cast<size_t> (i)], 275 + 40 * i, 531, 33, 33);

        for (int t = 0; t < voices; ++t)
        {
            auto& row = tracks[static_cast<size_t> (t)];
            const auto y = 578.0 + 60 * t;

            for (int k = 0; k < steps; ++k)
            {
                auto& gate = row.gates[static_cast<size_t> (k)];
                auto& value = row.values[static_cast<size_t> (k)];
                const auto x = 54.0 * (k + 1);
                // Both cells are emptied before one is placed, so a second layout with the other
                // flag leaves no cell of the earlier grid behind.
                gate.setBounds ({});
                value.setBounds ({});
                // The two widgets differ in type; the cast to their base class gives the
                // conditional one common type.
                place (showsStepValues ? static_cast<juce::Component&> (value) : gate, x, y, 44, 44);
            }

            place (row.speed, 1002, y + 6, 160, 32);
            place (row.plus, 962, y + 5, 33, 33);
            place (row.minus, 922, y + 5, 33, 33);
            place (row.dice, 1169, y + 5, 33, 33);
            place (row.clear, 1209, y + 5, 33, 33);
        }

        for (int v = 0; v < voices; ++v)
        {
            auto& column = columns[static_cast<size_t> (v)];
            const auto x = 10.0 + 209 * v;
            // Offsets in the order of Column::knobs: x from the column's left edge, y from the top
            // of the window. For v = 2 the column starts at 428, so knob 3 sits at 535, 150.
            constexpr std::array<std::array<double, 2>, 10> knobPlaces{{{16, 61},
                                                                        {107, 61},
                                                                        {16, 150},
                                                                        {107, 150},
                                                                        {16, 239},
                                                                        {107, 239},
                                                                        {16, 328},
                                                                        {107, 328},
                                                                        {16, 417},
                                                                        {107, 417}}};

            for (size_t k = 0; k < knobPlaces.size(); ++k)
                place (*column.knobs[k], x + knobPlaces[k][0], knobPlaces[k][1], 75, 75);

            // A label is wider than its knob but shares its centre: 107 units from x and 75 units
            // from x + 16 both centre on x + 53.5.
            place (column.startLabel, x, 220, 107, 2000.0 / 77.0);
            place (column.endLabel, x + 91, 220, 107, 2000.0 / 77.0);
            place (column.voiceButton, x, 22, 32, 32);
            place (column.mute, x + 39, 22, 32, 32);
            place (column.solo, x + 78, 22, 32, 32);
            place (column.algorithm, x + 117, 22, 70, 32);
        }
    }

    // Each widget paints itself into the window's image at its place, as the window's own paint
    // of its children would.
    void paint (juce::Graphics& g)
    {
        for (auto* component : painted)
        {
            if (component->getBounds().isEmpty())
                continue;

            // Restores the clip and origin after each widget; without it the offsets would add up
            // from one widget to the next.
            juce::Graphics::ScopedSaveState state (g);

            // The bounds are in window coordinates, so the clip is set before the origin moves. A
            // false result means that nothing of the widget lies inside the clip.
            if (g.reduceClipRegion (component->getBounds()))
            {
                g.setOrigin (component->getPosition());
                // Draws the widget's children too, such as the label inside a combo box.
                component->paintEntireComponent (g, false);
            }
        }
    }

    // Uses the same test as paint, so it counts what a pass visits. With either grid that is 241:
    // 16 for each voice column, 21 for each track row, 16 pattern buttons, play, stop and the lane
    // box.
    int countShown() const
    {
        int shown = 0;

        for (auto* component : painted)
            shown += component->getBounds().isEmpty() ? 0 : 1;

        return shown;
    }

private:
    // The knobs are held by pointer because the one at index 1 is of another class than the rest.
    struct Column
    {
        // Level, pan, start and end frequency, ratio, speed, wave, feedback, release 1 and 2, in
        // the order of their places.
        std::array<std::unique_ptr<KEP::ParameterSlider>, 10> knobs;
        KEP::FrequencyLabel startLabel;
        KEP::FrequencyLabel endLabel;
        KEP::PopupButton voiceButton;
        juce::TextButton mute;
        juce::TextButton solo;
        juce::ComboBox algorithm;
    };

    // Holds the cells of both grids at once; layout gives bounds to one kind and leaves the other
    // empty.
    struct TrackRow
    {
        std::array<KEP::DrumTrackButton, steps> gates;
        std::array<KEP::ModulationSlider, steps> values;
        juce::TextButton plus;
        juce::TextButton minus;
        juce::ComboBox speed;
        juce::TextButton dice;
        juce::TextButton clear;
    };

    // Registers a widget for painting, so the order of calls decides what covers what. A null look
    // leaves the widget with the one it inherits from the window.
    void show (juce::Component& component, juce::LookAndFeel* look)
    {
        if (look != nullptr)
            component.setLookAndFeel (look);

        window.addAndMakeVisible (component);
        painted.push_back (&component);
    }

    void addButton (juce::TextButton& button, const juce::String& text, juce::LookAndFeel& look)
    {
        button.setButtonText (text);
        show (button, &look);
    }

    void addBox (juce::ComboBox& box, juce::LookAndFeel* look)
    {
        box.setEditableText (false);
        show (box, look);
    }

    // An icon button whose toggle state does not show on its background.
    void addIconButton (juce::TextButton& button, const juce::String& text, juce::LookAndFeel& look)
    {
        addButton (button, text, look);
        // Read after addButton, because findColour falls back to the look that the button has just
        // been given.
        button.setColour (juce::TextButton::buttonOnColourId,
                          button.findColour (juce::TextButton::buttonColourId));
    }

    void addVoice (int v)
    {
        auto& column = columns[static_cast<size_t> (v)];
        auto& row = tracks[static_cast<size_t> (v)];
        const auto n = juce::String (v + 1);

        // Values over the whole range, pan knobs in the centre and to both sides.
        for (size_t k = 0; k < column.knobs.size(); ++k)
        {
            auto& knob = column.knobs[k];
            knob = k == 1 ? std::make_unique<KEP::PanParameterSlider>()
                          : std::make_unique<KEP::ParameterSlider>();
            knob->setSliderStyle (juce::Slider::RotaryVerticalDrag);
            knob->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
            knob->setPopupDisplayEnabled (false, false, nullptr, 2000);
            knob->setRange (0.0, 1.0);
            // setValue limits a value to the slider's range, so the range is set first. Pan runs
            // 0, 0.25, 0.5, 0.75, 1, 0 over the voices; elsewhere v = 1, k = 2 gives 17 % 11 = 6,
            // hence 0.6, and the knobs of one column all differ.
            knob->setValue (k == 1 ? 0.25 * (v % 5)
                                   : static_cast<double> ((3 * v + 7 * static_cast<int> (k)) % 11) / 10.0,
                            juce::dontSendNotification);
        }

        for (auto* label : {&column.startLabel, &column.endLabel})
        {
            label->setJustificationType (juce::Justification::centredTop);
            label->setText (label == &column.startLabel ? "Start" : "End", juce::dontSendNotification);
        }

        // The frequency knobs lie above their labels.
        show (*column.knobs[0], nullptr);
        show (*column.knobs[1], nullptr);
        show (column.startLabel, nullptr);
        show (column.endLabel, nullptr);

        // Knobs 2 and 3 end at y 225 and the labels start at 220, so these knobs must be added
        // after the labels to be painted over them.
        for (size_t k = 2; k < column.knobs.size(); ++k)
            show (*column.knobs[k], nullptr);

        column.algorithm.addItemList ({"FM", "Mix"}, 1);
        column.algorithm.setSelectedId (1 + v % 2, juce::dontSendNotification);
        addBox (column.algorithm, nullptr);

        addButton (column.voiceButton, n, looks.hollow);

        column.solo.setClickingTogglesState (true);
        addButton (column.solo, "S", looks.pelora);
        column.solo.setToggleState (v == 4, juce::dontSendNotification);

        // A playing voice's mute button is on, in the solo button's off colours.
        column.mute.setClickingTogglesState (true);
        // Background and text colours are swapped together, so the caption keeps its contrast in
        // both states.
        column.mute.setColour (juce::TextButton::buttonOnColourId,
                               column.solo.findColour (juce::TextButton::buttonColourId));
        column.mute.setColour (juce::TextButton::buttonColourId,
                               column.solo.findColour (juce::TextButton::buttonOnColourId));
        column.mute.setColour (juce::TextButton::textColourOffId,
                               column.solo.findColour (juce::TextButton::textColourOnId));
        column.mute.setColour (juce::TextButton::textColourOnId,
                               column.solo.findColour (juce::TextButton::textColourOffId));
        addButton (column.mute, "M", looks.pelora);
        column.mute.setToggleState (v != 3, juce::dontSendNotification);

        // Tracks of lengths 16 down to 6, every few steps on, the play position running through.
        const auto length = 16 - 2 * v;

        for (int k = 0; k < steps; ++k)
        {
            // For v = 2 the length is 12: steps 1, 4, 7, 10 and 13 are on, 12 to 15 lie beyond the
            // length, and step 4 is the current one.
            auto& gate = row.gates[static_cast<size_t> (k)];
            gate.setToggleState ((k + v) % 3 == 0, juce::dontSendNotification);
            gate.isBeyondLength = k >= length;
            gate.isCurrentStep = k == 2 * v;
            show (gate, &looks.track);
        }

        addIconButton (row.plus, "+", looks.plusMinus);
        addIconButton (row.minus, "-", looks.plusMinus);

        row.speed.addItemList (TrackSpeedNames, 1);
        row.speed.setSelectedId (7, juce::dontSendNotification);
        addBox (row.speed, &looks.track);

        addIconButton (row.dice, n, looks.dice);
        addIconButton (row.clear, "C", looks.cross);

        for (int k = 0; k < steps; ++k)
        {
            auto& cell = row.values[static_cast<size_t> (k)];
            cell.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
            cell.setPopupDisplayEnabled (false, false, nullptr, 2000);
            cell.setSliderStyle (juce::Slider::LinearBarVertical);
            cell.setRange (0.0, 1.0);
            // Multiples of 5 modulo 9 reach all nine levels within 16 steps, so every row has
            // empty, full and partly filled cells.
            cell.setValue (static_cast<double> ((5 * k + v) % 9) / 8.0, juce::dontSendNotification);
            // The three flags follow the same rules as the gates, so both grids show the same
            // pattern.
            cell.isStepOn = (k + v) % 3 == 0;
            cell.isBeyondLength = k >= length;
            cell.isCurrentStep = k == 2 * v;
            show (cell, &looks.track);
        }
    }

    // Declared first, so the looks are destroyed after the widgets that use them.
    EditorLooks looks;

    // Serves as the parent for looks and stacking; its own paint is never called, so no background
    // is timed.
    juce::Component window;
    juce::TextButton play;
    juce::TextButton stop;
    std::array<Column, voices> columns;
    std::array<TrackRow, voices> tracks;
    std::array<KEP::PopupButton, steps> patternButtons;
    juce::ComboBox laneBox;

    // In the window's stacking order.
    std::vector<juce::Component*> painted;
};

// One full pass over the window's widgets: the gate grid (0) or the value grid (1), at the
// design size or at the largest window.
void paintWidgets (benchmark::State& state)
{
    // Comes before the widgets so that JUCE is shut down only after they are gone.
    juce::ScopedJuceInitialiser_GUI juce;
    const auto width = static_cast<int> (state.range (0));
    const auto height = static_cast<int> (state.range (1));
    WidgetWindow window;
    window.layout (width, height, state.range (2) != 0);
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());

    for (auto _ : state)
    {
        juce::Graphics g (image);
        window.paint (g);
    }

    // Reading a pixel back makes the painted result count as used.
    benchmark::DoNotOptimize (image.getPixelAt (width / 2, height / 2));
    state.counters["widgets"] = window.countShown();
}
} // namespace

// The larger size has about 1.8 times the pixels of the smaller with the same number of widgets,
// which separates the cost per pixel from the cost per widget.
BENCHMARK (paintWidgets)
    ->ArgNames ({"width", "height", "values"})
    ->Args ({1264, 948, 0})
    ->Args ({1264, 948, 1})
    ->Args ({1706, 1279, 0})
    ->Args ({1706, 1279, 1})
    ->Unit (benchmark::kMillisecond);
