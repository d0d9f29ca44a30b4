#include "KEPDrumAudioProcessorEditor.h"

#include "AttachmentWrites.h"
#include "BinaryData.h"
#include "Palette.h"
#include "engine/ConstantTables.h"
#include "engine/ParameterLayout.h"

namespace
{
constexpr int patternRadioGroup = 3330;
constexpr int timerIntervalMilliseconds = 40;
constexpr int noPopupMilliseconds = 2000;
const juce::Colour standaloneWindowColour (0xff9494d0);

// The open editors, oldest first, so that a closing editor can hand the framework's default
// look-and-feel to one that stays. Message thread only.
juce::Array<KEPDrumAudioProcessorEditor*> openEditors;

juce::String trackName (int track, const char* suffix)
{
    return "TRACK " + juce::String (track + 1) + suffix;
}

// A number without a fixed count of decimals: at most six significant digits.
juce::String number (double value)
{
    return juce::String (value, 0, false);
}

enum class ValueText
{
    standard,
    percent,
    pan,
    hertz,
    milliseconds
};

std::function<juce::String()> makeValueText (const juce::Slider& knob, ValueText kind)
{
    switch (kind)
    {
    case ValueText::percent:
        return [&knob] { return number (knob.getValue() * 100.0) + "%"; };
    case ValueText::pan:
        return [&knob] { return number ((knob.getValue() - 0.5) * 200.0); };
    case ValueText::hertz:
        return [&knob] { return number (knob.getValue()) + "Hz"; };
    case ValueText::milliseconds:
        return [&knob] { return number (knob.getValue() * 1000.0) + "ms"; };
    case ValueText::standard:
        break;
    }

    return nullptr;
}

void hideValuePopup (juce::Slider& slider, juce::Component* parent)
{
    slider.setPopupDisplayEnabled (false, false, parent, noPopupMilliseconds);
}

// A dice or clear button flashes nothing when pressed: its on colour is its off colour.
void keepOnColourAsOff (juce::TextButton& button)
{
    button.setColour (juce::TextButton::buttonOnColourId,
                      button.findColour (juce::TextButton::buttonColourId));
}
} // namespace

KEPDrumAudioProcessorEditor::KEPDrumAudioProcessorEditor (KEPDrumAudioProcessor& owner)
    : juce::AudioProcessorEditor (owner), processor (owner), presetManager (owner), midiDragButton (owner),
      trackMidiDragButtons{{{owner, 0}, {owner, 1}, {owner, 2}, {owner, 3}, {owner, 4}, {owner, 5}}},
      windowKeys ([this] (const juce::KeyPress& key) { return isTransportKey (key) && keyPressed (key); })
{
    setResizeLimits (821, 616, 1706, 1279);
    setResizable (true, true);
    getConstrainer()->setFixedAspectRatio (4.0 / 3.0);
    setSize (1069, 802);
    setWantsKeyboardFocus (false);
    juce::LookAndFeel::setDefaultLookAndFeel (&peloraLookAndFeel);
    setLookAndFeel (&peloraLookAndFeel);

    configureTransport();

    addAndMakeVisible (presetsButton);
    presetsButton.setButtonText ({});
    presetsButton.setLookAndFeel (&hollowButtonLookAndFeel);
    presetsButton.onClick = [this] { presetManager.setVisible (true); };

    addAndMakeVisible (presetManager);
    presetManager.setVisible (false);
    presetManager.setAlwaysOnTop (true);

    for (int v = 0; v < numVoices; ++v)
    {
        configureVoiceColumn (v);
        configureTrackRow (v);
    }

    rebuildVoiceMenus (-1);
    configurePatternButtons();
    configureStepLaneBox();
    patternAttachment =
        std::make_unique<KEP::PatternAttachment> (parameterOf ("PATTERN"), patternButtonList, "PATTERN_LOAD");
    startTimer (timerIntervalMilliseconds);

    midiDragButton.setLookAndFeel (&hollowButtonLookAndFeel);
    addAndMakeVisible (midiDragButton);

    logo = juce::Drawable::createFromImageData (BinaryData::kep_oval_svg, BinaryData::kep_oval_svgSize);
    if (logo != nullptr)
        logo->replaceColour (juce::Colour (0xff000000),
                             Palette::colour15.withAlpha (static_cast<juce::uint8> (0xff)));

    // The presets button itself is hollow; only the standalone places it, so only there is it marked.
    if (isStandaloneWrapper())
    {
        presetsMark =
            juce::Drawable::createFromImageData (BinaryData::arrowUp_svg, BinaryData::arrowUp_svgSize);

        if (presetsMark != nullptr)
            presetsMark->replaceColour (juce::Colour (0xff000000), Palette::colour29);
    }

    openEditors.add (this);
}

KEPDrumAudioProcessorEditor::~KEPDrumAudioProcessorEditor()
{
    // A chosen item's action may still be queued, and an open menu draws with our look-and-feels.
    juce::PopupMenu::dismissAllActiveMenus();
    windowKeys.stop();
    stopTimer();

    // Through the hand-over, so that no pattern switch comes between reading the loaded pattern
    // and storing the live track values into it.
    processor.storeLiveTrackValues();

    releaseDefaultLookAndFeel();
    setLookAndFeel (nullptr);
}

void KEPDrumAudioProcessorEditor::releaseDefaultLookAndFeel()
{
    openEditors.removeFirstMatchingValue (this);

    if (&juce::LookAndFeel::getDefaultLookAndFeel() != &peloraLookAndFeel)
        return;

    juce::LookAndFeel::setDefaultLookAndFeel (
        openEditors.isEmpty() ? nullptr : &openEditors.getLast()->peloraLookAndFeel);
}

juce::RangedAudioParameter& KEPDrumAudioProcessorEditor::parameterOf (const juce::String& id) const
{
    // Only IDs that the layout always holds come here.
    auto* parameter = processor.getParameterState().getParameter (id);
    jassert (parameter != nullptr);
    return *parameter;
}

void KEPDrumAudioProcessorEditor::configureTransport()
{
    addAndMakeVisible (playButton);
    addAndMakeVisible (stopButton);
    playButton.setButtonText (PlayButtonText);
    stopButton.setButtonText (StopButtonText);
    playButton.setLookAndFeel (&transportLookAndFeel);
    stopButton.setLookAndFeel (&transportLookAndFeel);
    playButton.onClick = [this] { processor.playRequested.exchange (true); };
    stopButton.onClick = [this] { processor.stopRequested.exchange (true); };

    addAndMakeVisible (bpmSlider);
    bpmSlider.setSliderStyle (juce::Slider::LinearBar);
    bpmSlider.setTextBoxStyle (juce::Slider::TextBoxAbove, false, 0, 0);
    hideValuePopup (bpmSlider, this);
    bpmSlider.setTextValueSuffix (" BPM");
    bpmSlider.setLookAndFeel (&peloraTrackLookAndFeel);

    // Only the standalone layout holds the tempo; the framework asserts on a missing ID.
    auto& state = processor.getParameterState();
    if (state.getParameter ("LOCAL BPM") != nullptr)
        bpmAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
            state, "LOCAL BPM", bpmSlider);
}

void KEPDrumAudioProcessorEditor::configureKnobs (int v)
{
    struct Knob
    {
        KEP::ParameterSlider& knob;
        SliderAttachmentPtr& attachment;
        const char* suffix;
        int parameterIndex;
        ValueText text;
    };

    const Knob knobs[] = {
        {levelKnobs[v], levelAttachments[v], " LEVEL", 0, ValueText::percent},
        {panKnobs[v], panAttachments[v], " PAN", 1, ValueText::pan},
        {frequencyStartKnobs[v], frequencyStartAttachments[v], " FREQUENCY START", 2, ValueText::hertz},
        {frequencyEndKnobs[v], frequencyEndAttachments[v], " FREQUENCY END", 3, ValueText::hertz},
        {ratioKnobs[v], ratioAttachments[v], " RATIO", 4, ValueText::standard},
        {waveKnobs[v], waveAttachments[v], " WAVE", 6, ValueText::standard},
        {feedbackKnobs[v], feedbackAttachments[v], " FEEDBACK", 7, ValueText::percent},
        {release1Knobs[v], release1Attachments[v], " RELEASE1", 8, ValueText::milliseconds},
        {release2Knobs[v], release2Attachments[v], " RELEASE2", 9, ValueText::milliseconds},
        {speedKnobs[v], speedAttachments[v], " SPEED", 5, ValueText::standard},
    };

    for (const auto& entry : knobs)
    {
        auto& knob = entry.knob;
        knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        hideValuePopup (knob, this);
        knob.parameterIndex = entry.parameterIndex;
        knob.onRightClick = [this, lane = firstVoiceLaneId + entry.parameterIndex]
        { stepLaneBox.setSelectedId (lane, juce::sendNotificationAsync); };

        if (auto text = makeValueText (knob, entry.text))
            knob.valueText = std::move (text);

        // The labels listen before the attachment's first setting, so that it reaches them.
        if (&knob == &frequencyStartKnobs[v] || &knob == &frequencyEndKnobs[v])
        {
            const bool isStart = &knob == &frequencyStartKnobs[v];
            auto& label = isStart ? startLabels[v] : endLabels[v];
            label.setDefaultText (isStart ? "Start" : "End");
            label.setJustificationType (juce::Justification::centredTop);
            knob.addListener (&label);
        }

        entry.attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
            processor.getParameterState(), voiceParameterId (v + 1, entry.suffix), knob);
    }

    for (juce::Component* child :
         {static_cast<juce::Component*> (&levelKnobs[v]), static_cast<juce::Component*> (&panKnobs[v]),
          static_cast<juce::Component*> (&startLabels[v]), static_cast<juce::Component*> (&endLabels[v]),
          static_cast<juce::Component*> (&frequencyStartKnobs[v]),
          static_cast<juce::Component*> (&frequencyEndKnobs[v]),
          static_cast<juce::Component*> (&ratioKnobs[v]), static_cast<juce::Component*> (&waveKnobs[v]),
          static_cast<juce::Component*> (&feedbackKnobs[v]),
          static_cast<juce::Component*> (&release1Knobs[v]),
          static_cast<juce::Component*> (&release2Knobs[v]), static_cast<juce::Component*> (&speedKnobs[v])})
        addAndMakeVisible (child);
}

void KEPDrumAudioProcessorEditor::configureVoiceColumn (int v)
{
    auto& state = processor.getParameterState();
    configureKnobs (v);

    auto& algorithm = algorithmBoxes[v];
    algorithm.addItem ("FM", 1);
    algorithm.addItem ("Mix", 2);
    algorithm.setEditableText (false);
    addAndMakeVisible (algorithm);
    algorithmAttachments[v] = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (
        state, voiceParameterId (v + 1, " ALGO"), algorithm);

    auto& menuButton = voiceMenuButtons[v];
    menuButton.setClickingTogglesState (false);
    menuButton.setButtonText (juce::String (v + 1));
    menuButton.setLookAndFeel (&hollowButtonLookAndFeel);
    addAndMakeVisible (menuButton);

    auto& solo = soloButtons[v];
    solo.setClickingTogglesState (true);
    solo.setButtonText ("S");
    addAndMakeVisible (solo);
    soloAttachments[v] = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
        state, voiceParameterId (v + 1, " SOLO"), solo);

    // On while the voice plays, so it wears the solo button's colours the other way round.
    auto& mute = muteButtons[v];
    mute.setClickingTogglesState (true);
    mute.setColour (juce::TextButton::buttonOnColourId, solo.findColour (juce::TextButton::buttonColourId));
    mute.setColour (juce::TextButton::buttonColourId, solo.findColour (juce::TextButton::buttonOnColourId));
    mute.setColour (juce::TextButton::textColourOffId, solo.findColour (juce::TextButton::textColourOnId));
    mute.setColour (juce::TextButton::textColourOnId, solo.findColour (juce::TextButton::textColourOffId));
    mute.setButtonText ("M");
    addAndMakeVisible (mute);
    muteAttachments[v] = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
        state, voiceParameterId (v + 1, " TOGGLE"), mute);
}

void KEPDrumAudioProcessorEditor::configureTrackRow (int t)
{
    const auto n = juce::String (t + 1);
    auto& mask = parameterOf (trackParameterId (t + 1, " MASK"));

    for (auto& cell : stepButtons[t])
    {
        stepButtonLists[t].add (&cell);
        cell.setLookAndFeel (&peloraTrackLookAndFeel);
        addAndMakeVisible (cell);
    }
    stepButtonAttachments[t] = std::make_unique<KEP::DrumTrackAttachment> (mask, stepButtonLists[t],
                                                                           trackParameterId (t + 1, " MASK"));

    for (auto* button : {&lengthPlusButtons[t], &lengthMinusButtons[t]})
    {
        // The attachment, a listener, has stepped the length by the time the click callback runs.
        button->onClick = [this, t] { layoutTrackRow (t); };
        button->setButtonText (button == &lengthPlusButtons[t] ? "+" : "-");
        button->setLookAndFeel (&plusMinusLookAndFeel);
        addAndMakeVisible (button);
    }
    lengthAttachments[t] = std::make_unique<KEP::LengthButtonAttachment> (
        parameterOf (trackParameterId (t + 1, " LENGTH")), &lengthPlusButtons[t], &lengthMinusButtons[t]);

    auto& speed = speedBoxes[t];
    for (int i = 0; i < TrackSpeedNames.size(); ++i)
        speed.addItem (TrackSpeedNames[i], i + 1);
    speed.setEditableText (false);
    speed.setLookAndFeel (&peloraTrackLookAndFeel);
    addAndMakeVisible (speed);
    speedBoxAttachments[t] = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (
        processor.getParameterState(), trackParameterId (t + 1, " SPEED"), speed);

    auto& dice = diceButtons[t];
    dice.setButtonText (n);
    dice.setClickingTogglesState (false);
    dice.setLookAndFeel (&randomizeDiceLookAndFeel);
    keepOnColourAsOff (dice);
    addAndMakeVisible (dice);
    randomizerAttachments[t][0] = std::make_unique<KEP::RandomizerAttachment> (
        mask, dice, trackName (t, " RANDOM"), processor.getDiceSource());

    auto& clear = clearButtons[t];
    clear.setButtonText ("C");
    clear.setLookAndFeel (&xLookAndFeel);
    clear.setClickingTogglesState (false);
    keepOnColourAsOff (clear);
    addAndMakeVisible (clear);
    clearAttachments[t][0] =
        std::make_unique<KEP::ClearTrackAttachment> (mask, clear, trackName (t, " CLEAR"));

    for (auto& cell : stepSliders[t])
    {
        cell.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        hideValuePopup (cell, this);
        cell.setSliderStyle (juce::Slider::LinearBarVertical);
        cell.setLookAndFeel (&peloraTrackLookAndFeel);
        addAndMakeVisible (cell);
    }

    trackMidiDragButtons[t].setLookAndFeel (&hollowButtonLookAndFeel);
    addAndMakeVisible (trackMidiDragButtons[t]);
}

void KEPDrumAudioProcessorEditor::configurePatternButtons()
{
    for (int i = 0; i < numPatterns; ++i)
    {
        auto& button = patternButtons[i];
        button.setButtonText (juce::String::charToString (static_cast<juce::juce_wchar> ('A' + i)));
        button.setClickingTogglesState (true);
        button.setLookAndFeel (&peloraTrackLookAndFeel);
        button.setRadioGroupId (patternRadioGroup);
        addAndMakeVisible (button);
        patternButtonList.add (&button);
    }

    rebuildPatternMenus (-1);
}

void KEPDrumAudioProcessorEditor::configureStepLaneBox()
{
    stepLaneBox.addItem ("Gates", gatesLaneId);
    stepLaneBox.addItem ("Delay", delayLaneId);
    stepLaneBox.addItem ("Random Skip", skipLaneId);
    for (int k = 0; k < 10; ++k)
        stepLaneBox.addItem (VoiceParameterNames[static_cast<size_t> (k)], firstVoiceLaneId + k);

    stepLaneBox.onChange = [this] { rebuildStepGrid(); };
    stepLaneBox.setLookAndFeel (&peloraTrackLookAndFeel);
    // The first grid rebuild then runs from the message loop, once the constructor is done.
    stepLaneBox.setSelectedId (gatesLaneId, juce::sendNotificationAsync);
    stepLaneBox.setEditableText (false);
    addAndMakeVisible (stepLaneBox);
}

// ---- Layout ----

double KEPDrumAudioProcessorEditor::getCanvasScale() const
{
    return static_cast<double> (getWidth() - 2 * margin) / designWidth;
}

juce::Rectangle<int> KEPDrumAudioProcessorEditor::toWindow (double x, double y, double w, double h) const
{
    // Each coordinate is truncated on its own, so a right edge is not left + width of the design.
    const double scale = getCanvasScale();
    return {static_cast<int> (scale * x + margin), static_cast<int> (scale * y), static_cast<int> (scale * w),
            static_cast<int> (scale * h)};
}

juce::Rectangle<float> KEPDrumAudioProcessorEditor::toWindowF (double x, double y, double w, double h) const
{
    const double scale = getCanvasScale();
    return {static_cast<float> (scale * x + margin), static_cast<float> (scale * y),
            static_cast<float> (scale * w), static_cast<float> (scale * h)};
}

namespace
{
int canvasMargin (int width, int height)
{
    return static_cast<int> ((width - height * 4.0 / 3.0) * 0.5);
}
} // namespace

void KEPDrumAudioProcessorEditor::resized()
{
    margin = canvasMargin (getWidth(), getHeight());
    stepLaneBox.setBounds (toWindow (54, 532, 206, 32));

    if (isStandaloneWrapper())
    {
        // The one free square near the lane box; the logo square belongs to the MIDI export.
        presetsButton.setBounds (toWindow (0, 518, 54, 54));
        presetManager.setBounds (0, 0, getWidth(), getHeight());
        playButton.setBounds (toWindow (922, 531, 33, 33));
        stopButton.setBounds (toWindow (962, 531, 33, 33));
        bpmSlider.setBounds (toWindow (1002, 531, 160, 33));
    }

    for (int t = 0; t < numVoices; ++t)
        layoutTrackRow (t);

    for (int i = 0; i < numPatterns; ++i)
        patternButtons[i].setBounds (toWindow (275 + 40 * i, 531, 33, 33));

    layoutVoiceColumns();
    midiDragButton.setBounds (toWindow (1187, 518, 60, 60));

    for (int t = 0; t < numVoices; ++t)
    {
        // Where the canvas overhangs the window's left edge, truncation moves a negative left edge
        // right, so the square would reach one pixel into the first cell beside it.
        const int y = 578 + 60 * t;
        const auto square = toWindow (10, y, 44, 44);
        const int firstCell = toWindow (54, y, 44, 44).getX();
        trackMidiDragButtons[t].setBounds (square.withRight (juce::jmin (square.getRight(), firstCell)));
    }
}

void KEPDrumAudioProcessorEditor::layoutTrackRow (int t)
{
    const int y = 578 + 60 * t;
    const auto& lengthValue = *processor.trackPlayers[static_cast<size_t> (t)].lengthValue;

    for (int k = 0; k < numSteps; ++k)
    {
        const auto cell = toWindow (54 * (k + 1), y, 44, 44);
        const bool beyond = k >= static_cast<int> (lengthValue.load());
        auto& button = stepButtons[t][k];
        auto& slider = stepSliders[t][k];

        if (!showsStepValues[t])
        {
            slider.setBounds ({});
            button.setBounds (cell);
            button.isBeyondLength = beyond;
            button.repaint();
        }
        else
        {
            button.setBounds ({});
            slider.setBounds (cell);
            slider.isBeyondLength = beyond;
            slider.repaint();
        }
    }

    speedBoxes[t].setBounds (toWindow (1002, y + 6, 160, 32));
    lengthPlusButtons[t].setBounds (toWindow (962, y + 5, 33, 33));
    lengthMinusButtons[t].setBounds (toWindow (922, y + 5, 33, 33));
    diceButtons[t].setBounds (toWindow (1169, y + 5, 33, 33));
    clearButtons[t].setBounds (toWindow (1209, y + 5, 33, 33));
}

void KEPDrumAudioProcessorEditor::layoutVoiceColumns()
{
    constexpr double labelHeight = 2000.0 / 77.0;

    for (int v = 0; v < numVoices; ++v)
    {
        const int x = 10 + 209 * v;
        levelKnobs[v].setBounds (toWindow (x + 16, 61, 75, 75));
        panKnobs[v].setBounds (toWindow (x + 107, 61, 75, 75));
        startLabels[v].setBounds (toWindow (x, 220, 107, labelHeight));
        frequencyStartKnobs[v].setBounds (toWindow (x + 16, 150, 75, 75));
        endLabels[v].setBounds (toWindow (x + 91, 220, 107, labelHeight));
        frequencyEndKnobs[v].setBounds (toWindow (x + 107, 150, 75, 75));
        ratioKnobs[v].setBounds (toWindow (x + 16, 239, 75, 75));
        speedKnobs[v].setBounds (toWindow (x + 107, 239, 75, 75));
        waveKnobs[v].setBounds (toWindow (x + 16, 328, 75, 75));
        feedbackKnobs[v].setBounds (toWindow (x + 107, 328, 75, 75));
        release1Knobs[v].setBounds (toWindow (x + 16, 417, 75, 75));
        release2Knobs[v].setBounds (toWindow (x + 107, 417, 75, 75));
        voiceMenuButtons[v].setBounds (toWindow (x, 22, 32, 32));
        muteButtons[v].setBounds (toWindow (x + 39, 22, 32, 32));
        soloButtons[v].setBounds (toWindow (x + 78, 22, 32, 32));
        algorithmBoxes[v].setBounds (toWindow (x + 117, 22, 70, 32));
    }
}

// ---- Painting ----

void KEPDrumAudioProcessorEditor::paintWindowBackground()
{
    if (!isStandaloneWrapper())
        return;

    // Our own window only, and only on a change: setting the colour repaints the whole window.
    if (auto* window = findParentComponentOfClass<juce::ResizableWindow>())
        if (window->getBackgroundColour() != standaloneWindowColour)
            window->setBackgroundColour (standaloneWindowColour);
}

namespace
{
// Keeps out of the clip what a rounded rectangle's opaque fill will cover whole anyway: its two
// straight bands, two pixels in from every edge so that no partly covered pixel is among them,
// within the given part of the clip.
void excludeCoveredInterior (juce::Graphics& g, juce::Rectangle<float> area, float corner,
                             juce::Rectangle<int> within)
{
    for (const auto band : {area.reduced (corner, 0.0f), area.reduced (0.0f, corner)})
    {
        const auto inner = band.reduced (2.0f);
        const auto bounds = juce::Rectangle<int>::leftTopRightBottom (
            static_cast<int> (std::ceil (inner.getX())), static_cast<int> (std::ceil (inner.getY())),
            static_cast<int> (std::floor (inner.getRight())),
            static_cast<int> (std::floor (inner.getBottom())));

        if (const auto excluded = bounds.getIntersection (within); !excluded.isEmpty())
            g.excludeClipRegion (excluded);
    }
}

// The dashes of juce::Graphics::drawDashedLine, with the same arithmetic, in one path filled once
// instead of one fill each. Dashes as long as their gaps, over a pixel apart along a vertical line
// in a window that is scaled but never rotated, share no pixel row, so the one fill sets the same
// pixels; shorter ones, and one-pixel dashes (drawn as lines), are left to the framework.
void drawDashedLine (juce::Graphics& g, juce::Line<float> line, float dash)
{
    const juce::Point<double> delta ((line.getEnd() - line.getStart()).toDouble());
    const double totalLength = delta.getDistanceFromOrigin();

    if (dash == 1.0f || dash * g.getInternalContext().getPhysicalPixelScaleFactor() < 1.5f)
    {
        const float dashes[] = {dash, dash};
        g.drawDashedLine (line, dashes, 2, dash, 0);
        return;
    }

    if (totalLength < 0.1)
        return;

    juce::Path dashes;
    const double onePixelAlpha = 1.0 / totalLength;
    bool isDash = false;

    for (double alpha = 0.0; alpha < 1.0;)
    {
        const double lastAlpha = alpha;
        alpha += dash * onePixelAlpha;
        isDash = !isDash;

        if (isDash)
            dashes.addLineSegment ({line.getStart() + (delta * lastAlpha).toFloat(),
                                    line.getStart() + (delta * juce::jmin (1.0, alpha)).toFloat()},
                                   dash);
    }

    g.fillPath (dashes);
}
} // namespace

void KEPDrumAudioProcessorEditor::paint (juce::Graphics& g)
{
    paintWindowBackground();
    margin = canvasMargin (getWidth(), getHeight());

    {
        // The panels cover most of the window: the background only goes where they leave it seen.
        // A fill leaves the clip's rightmost device pixel column a little short of full cover, so
        // that column, in window pixels, stays in.
        const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        const auto within =
            g.getClipBounds().withTrimmedRight (2 + static_cast<int> (std::ceil (1.0f / scale)));
        const juce::Graphics::ScopedSaveState clip (g);
        const auto corner = static_cast<float> (getCanvasScale() * 7);

        for (int v = 0; v < numVoices; ++v)
            excludeCoveredInterior (g, toWindowF (10 + 209 * v, 10, 199, 498), corner, within);

        excludeCoveredInterior (g, toWindowF (10, 518, 1244, 420), corner, within);
        g.fillAll (Palette::colour14);
    }

    paintPanels (g);

    const double scale = getCanvasScale();
    g.setFont (static_cast<float> (36.0 * scale));

    for (int i = 1; i <= numVoices; ++i)
    {
        const auto text = juce::String (i);
        g.setColour (Palette::colour20);
        g.drawFittedText (text, toWindow (16 + 209 * (i - 1), 22, 26, 32), juce::Justification::centred, 1,
                          0.0f);
        g.setColour (Palette::colour29);
        g.drawFittedText (text, toWindow (10, 578 + 60 * (i - 1), 44, 44), juce::Justification::centred, 1,
                          0.0f);
    }

    for (const int x : {265, 481, 697})
    {
        g.setColour (Palette::colour34);
        const float length = static_cast<float> (scale * 344);
        const float dash = static_cast<float> (static_cast<double> (length) / 105.0);
        const float left = static_cast<float> (scale * x + margin);
        const float top = static_cast<float> (scale * 578);
        drawDashedLine (g, {left, top, left, top + length}, dash);
    }

    paintKnobCaptions (g);
    refreshAllStepHighlights();
}

void KEPDrumAudioProcessorEditor::paintPanels (juce::Graphics& g)
{
    const auto corner = static_cast<float> (getCanvasScale() * 7);

    juce::Path voicePanels;
    for (int v = 0; v < numVoices; ++v)
        voicePanels.addRoundedRectangle (toWindowF (10 + 209 * v, 10, 199, 498), corner);

    g.setColour (Palette::colour16.withAlpha (static_cast<juce::uint8> (0xff)));
    g.fillPath (voicePanels);

    juce::Path sequencerPanel;
    sequencerPanel.addRoundedRectangle (toWindowF (10, 518, 1244, 420), corner);
    g.setColour (Palette::colour27.withAlpha (static_cast<juce::uint8> (0xff)));
    g.fillPath (sequencerPanel);

    if (logo != nullptr)
        logo->drawWithin (g, toWindowF (1187, 518, 60, 60),
                          juce::RectanglePlacement::xRight | juce::RectanglePlacement::yMid, 1.0f);

    // In the presets button's square, level with the lane box, over the track numbers' column.
    if (presetsMark != nullptr)
        presetsMark->drawWithin (g, toWindowF (16, 532, 32, 32), juce::RectanglePlacement::centred, 1.0f);
}

void KEPDrumAudioProcessorEditor::paintKnobCaptions (juce::Graphics& g)
{
    struct Caption
    {
        const char* text;
        int dx;
        int y;
    };

    static constexpr Caption captions[] = {
        {"Level", 0, 131}, {"Pan", 91, 131},      {"Ratio", 0, 309},     {"Speed", 91, 309},
        {"Wave", 0, 398},  {"Feedback", 91, 398}, {"Release 1", 0, 487}, {"Release 2", 91, 487},
    };

    g.setFont (static_cast<float> (20.0 * getCanvasScale()));
    g.setColour (Palette::colour20);

    for (int v = 0; v < numVoices; ++v)
        for (const auto& caption : captions)
            g.drawFittedText (caption.text, toWindow (10 + 209 * v + caption.dx, caption.y, 107, 107),
                              juce::Justification::centredTop, 1, 0.0f);
}

// ---- Timer, keys and step grid ----

void KEPDrumAudioProcessorEditor::timerCallback()
{
    for (int t = 0; t < numVoices; ++t)
    {
        // The track player's step, which the paint shows too, rather than the published one: that
        // is 0 before the first block, while no track has a step, so the step 0 of the first
        // block would look unchanged and stay unshown.
        const int step = processor.trackPlayers[static_cast<size_t> (t)].currentStep.load();

        // Only the cells whose highlight moves are repainted, not the whole window: the step
        // moves many times a second while the transport plays.
        if (step != shownSteps[static_cast<size_t> (t)])
        {
            shownSteps[static_cast<size_t> (t)] = step;
            setTrackStepHighlight (t, step);
        }
    }

    // Taken before acting, so that a flag the engine raises again meanwhile stays for the next tick.
    if (processor.stateRestored.exchange (false))
    {
        rebuildStepGrid();
        resized();
        repaint();
    }

    if (processor.patternChanged.exchange (false))
        rebuildStepGrid();
}

void KEPDrumAudioProcessorEditor::parentHierarchyChanged()
{
    if (isStandaloneWrapper())
        windowKeys.follow (*this);
}

bool KEPDrumAudioProcessorEditor::isTransportKey (const juce::KeyPress& key)
{
    const int code = key.getKeyCode();
    const auto mods = key.getModifiers();
    return (code == juce::KeyPress::spaceKey || code == juce::KeyPress::playKey) && !mods.isShiftDown() &&
           !mods.isCtrlDown() && !mods.isAltDown();
}

bool KEPDrumAudioProcessorEditor::keyPressed (const juce::KeyPress& key)
{
    if (!isStandaloneWrapper())
        return false;

    if (isTransportKey (key))
        processor.playRequested.exchange (true);

    return true;
}

void KEPDrumAudioProcessorEditor::setTrackStepHighlight (int t, int step)
{
    // Each cell whose flag changes is repainted, whoever changes it: the timer, or a paint's own
    // refresh when a step moved after the tick, whose cells outside that paint's area then follow
    // in the next one. A hidden cell's repaint does nothing; laying the row out repaints it.
    const auto highlight = [] (auto& cell, bool isCurrent)
    {
        if (cell.isCurrentStep != isCurrent)
        {
            cell.isCurrentStep = isCurrent;
            cell.repaint();
        }
    };

    for (int k = 0; k < numSteps; ++k)
    {
        highlight (stepButtons[t][k], k == step);
        highlight (stepSliders[t][k], k == step);
    }
}

void KEPDrumAudioProcessorEditor::refreshAllStepHighlights()
{
    for (int t = 0; t < numVoices; ++t)
        setTrackStepHighlight (t, processor.trackPlayers[static_cast<size_t> (t)].currentStep.load());
}

void KEPDrumAudioProcessorEditor::rebuildStepGrid()
{
    const int pattern = TrackPlayer::truncatedWithin (processor.patternValue->load(), 0, numPatterns - 1);

    for (int t = 0; t < numVoices; ++t)
    {
        const int id = juce::jlimit (gatesLaneId, firstVoiceLaneId + 9, stepLaneBox.getSelectedId());
        rebuildStepLaneAttachments (t, id - firstVoiceLaneId, pattern);
    }
}

void KEPDrumAudioProcessorEditor::rebuildStepLaneAttachments (int t, int laneIndex, int pattern)
{
    auto& dice = diceButtons[t];
    auto& clear = clearButtons[t];

    if (laneIndex == gatesLaneId - firstVoiceLaneId)
    {
        showsStepValues[t] = false;
        auto& mask = parameterOf (trackParameterId (t + 1, " MASK"));
        auto& holder = *processor.getTrackMaskHolder (pattern, t);

        for (auto& attachment : randomizerAttachments[t])
            attachment.reset();
        randomizerAttachments[t][0] = std::make_unique<KEP::RandomizerAttachment> (
            mask, holder, dice, trackName (t, " RANDOM"), processor.getDiceSource(),
            KEP::whilePatternLoadedOrNext (processor.currentPatternIndex, *processor.patternValue, pattern));

        for (auto& attachment : clearAttachments[t])
            attachment.reset();
        clearAttachments[t][0] = std::make_unique<KEP::ClearTrackAttachment> (
            mask, holder, clear, trackName (t, " CLEAR"),
            KEP::whilePatternLoadedOrNext (processor.currentPatternIndex, *processor.patternValue, pattern));

        layoutTrackRow (t);
        return;
    }

    showsStepValues[t] = true;
    // The live mask itself: the gate buttons follow a change made on the audio thread only later.
    const int liveMask = TrackPlayer::truncatedWithin (
        processor.trackPlayers[static_cast<size_t> (t)].maskValue->load(), 0, 0xffff);

    for (int k = 0; k < numSteps; ++k)
    {
        auto& holder = laneIndex == delayLaneId - firstVoiceLaneId
                           ? *processor.getStepTimeHolder (pattern, t, k)
                       : laneIndex == skipLaneId - firstVoiceLaneId
                           ? *processor.getStepSkipHolder (pattern, t, k)
                           : *processor.getStepValueHolder (pattern, t, k, laneIndex);

        stepValueAttachments[t][k].reset();
        stepValueAttachments[t][k] =
            std::make_unique<KEP::HolderSliderAttachment> (holder, stepSliders[t][k]);
        randomizerAttachments[t][k].reset();
        randomizerAttachments[t][k] = std::make_unique<KEP::RandomizerAttachment> (
            holder, dice, trackName (t, " RANDOM MOD"), processor.getDiceSource());
        clearAttachments[t][k].reset();
        clearAttachments[t][k] =
            std::make_unique<KEP::ClearTrackAttachment> (holder, clear, trackName (t, " CLEAR MOD"));
        stepSliders[t][k].isStepOn = (liveMask >> k & 1) != 0;
    }

    layoutTrackRow (t);
}

// ---- Clipboard menus ----

namespace
{
using Editor = KEPDrumAudioProcessorEditor;
using MenuAction = void (*) (Editor&, int);

// "Copy", "Paste", "Clear" for one voice or pattern. The actions run from the message loop after
// the menu has closed, possibly once the editor is gone: each holds the editor only weakly.
void fillClipboardMenu (juce::PopupMenu& menu, const juce::Component::SafePointer<Editor>& editor, int index,
                        bool copyTicked, bool canPaste, MenuAction copy, MenuAction paste, MenuAction clear)
{
    const auto item = [editor, index] (MenuAction action)
    {
        return [editor, index, action]
        {
            if (editor != nullptr)
                action (*editor, index);
        };
    };

    menu.clear();
    menu.addItem ("Copy", true, copyTicked, item (copy));
    menu.addItem ("Paste", canPaste, false, item (paste));
    menu.addItem ("Clear", true, false, item (clear));
}
} // namespace

void KEPDrumAudioProcessorEditor::rebuildVoiceMenus (int tickedVoice)
{
    for (int i = 0; i < numVoices; ++i)
        fillClipboardMenu (
            voiceMenuButtons[i].popupMenu, this, i, i == tickedVoice, processor.voiceClipboard.isValid(),
            [] (Editor& e, int voice) { e.copyVoiceToClipboard (voice); },
            [] (Editor& e, int voice)
            { e.processor.pasteVoiceParameters (voice, e.processor.voiceClipboard); },
            [] (Editor& e, int voice) { e.processor.clearVoiceParameters (voice); });
}

void KEPDrumAudioProcessorEditor::rebuildPatternMenus (int tickedPattern)
{
    for (int i = 0; i < numPatterns; ++i)
        fillClipboardMenu (
            patternButtons[i].popupMenu, this, i, i == tickedPattern, processor.patternClipboard.isValid(),
            [] (Editor& e, int pattern) { e.copyPatternToClipboard (pattern); },
            [] (Editor& e, int pattern) { e.pastePatternFromClipboard (pattern); },
            [] (Editor& e, int pattern) { e.clearPatternParameters (pattern); });
}

void KEPDrumAudioProcessorEditor::copyVoiceToClipboard (int voice)
{
    processor.voiceClipboard = juce::ValueTree ("clipboard");
    processor.copyVoiceParameters (voice, processor.voiceClipboard);
    rebuildVoiceMenus (voice);
}

void KEPDrumAudioProcessorEditor::copyPatternToClipboard (int pattern)
{
    processor.patternClipboard = juce::ValueTree ("clipboard");
    processor.copyPattern (pattern, processor.patternClipboard);
    rebuildPatternMenus (pattern);
}

void KEPDrumAudioProcessorEditor::pastePatternFromClipboard (int pattern)
{
    reloadIfLoaded (pattern,
                    [this, pattern] { processor.pastePattern (pattern, processor.patternClipboard); });
}

void KEPDrumAudioProcessorEditor::clearPatternParameters (int pattern)
{
    reloadIfLoaded (pattern,
                    [this, pattern]
                    {
                        // A holder has no host: this sets it and tells its listeners.
                        for (int t = 0; t < numVoices; ++t)
                        {
                            processor.getTrackMaskHolder (pattern, t)->setValueNotifyingHost (0.0f);
                            processor.getTrackSettingHolder (pattern, t, 0)->setValueNotifyingHost (0.7f);
                            processor.getTrackSettingHolder (pattern, t, 1)->setValueNotifyingHost (0.5f);

                            for (int s = 0; s < numSteps; ++s)
                                for (int k = 0; k < KEPDrumAudioProcessor::numStepValues; ++k)
                                    processor.getStepValueHolder (pattern, t, s, k)->setValue (0.0f);
                        }
                    });
}

void KEPDrumAudioProcessorEditor::reloadIfLoaded (int pattern, const std::function<void()>& write)
{
    // Written under the hand-over: a switch between the writes and the mark would store the old
    // live values over the new ones.
    if (processor.rewritePattern (pattern, write))
        patternButtons[pattern].triggerClick();
}

// Defined here so that the engine stays free of editor code.
juce::AudioProcessorEditor* KEPDrumAudioProcessor::createEditor()
{
    return new KEPDrumAudioProcessorEditor (*this);
}
