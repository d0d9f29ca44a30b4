#pragma once

#include "ClearTrackAttachment.h"
#include "DrumTrackAttachment.h"
#include "DrumTrackButton.h"
#include "FrequencyLabel.h"
#include "HolderSliderAttachment.h"
#include "HollowButtonLookAndFeel.h"
#include "LengthButtonAttachment.h"
#include "ModulationSlider.h"
#include "PanParameterSlider.h"
#include "ParameterSlider.h"
#include "PatternAttachment.h"
#include "PeloraLookAndFeel.h"
#include "PeloraTrackLookAndFeel.h"
#include "PlusMinusLookAndFeel.h"
#include "PopupButton.h"
#include "RandomizeDiceLookAndFeel.h"
#include "RandomizerAttachment.h"
#include "TransportLookAndFeel.h"
#include "WindowKeyForwarder.h"
#include "XLookAndFeel.h"
#include "engine/KEPDrumAudioProcessor.h"
#include "presets/MidiDragButton.h"
#include "presets/PresetManagerComponent.h"
#include "presets/TrackMidiDragButton.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

// The plug-in's window: six voice columns of knobs over a six-track step grid, laid out on a
// 1264 x 948 design canvas scaled to the window. It reads and writes the engine only through
// attachments and follows the engine's flags from a 40 ms timer.
//
// The controls are public so that tools and tests reach them as a user would. Declaration order
// carries lifetime: look-and-feels before every component, each attachment after its controls.
class KEPDrumAudioProcessorEditor : public juce::AudioProcessorEditor, public juce::Timer
{
public:
    static constexpr int numVoices = 6;
    static constexpr int numSteps = 16;
    static constexpr int numPatterns = 16;
    static constexpr int designWidth = 1264;
    static constexpr int designHeight = 948;

    // The lane box's ids; a lane index is id - 4.
    static constexpr int gatesLaneId = 1;
    static constexpr int delayLaneId = 2;
    static constexpr int skipLaneId = 3;
    static constexpr int firstVoiceLaneId = 4;

    explicit KEPDrumAudioProcessorEditor (KEPDrumAudioProcessor& owner);
    ~KEPDrumAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;
    void timerCallback() override;
    void parentHierarchyChanged() override;

    void layoutTrackRow (int track);
    void layoutVoiceColumns();
    void paintPanels (juce::Graphics& g);
    void paintKnobCaptions (juce::Graphics& g);

    void setTrackStepHighlight (int track, int step);
    void refreshAllStepHighlights();
    void rebuildStepGrid();
    // Binds track's row to the lane (index -3 to 9) of pattern, read once per grid rebuild so that
    // a pattern switch in between cannot bind one row to two patterns.
    void rebuildStepLaneAttachments (int track, int laneIndex, int pattern);

    void copyVoiceToClipboard (int voice);
    void copyPatternToClipboard (int pattern);
    void pastePatternFromClipboard (int pattern);
    void clearPatternParameters (int pattern);

    // The design rectangle in window pixels, each coordinate converted on its own.
    juce::Rectangle<int> toWindow (double x, double y, double w, double h) const;
    juce::Rectangle<float> toWindowF (double x, double y, double w, double h) const;
    double getCanvasScale() const;

    int margin = 0;
    KEPDrumAudioProcessor& processor;

    PeloraLookAndFeel peloraLookAndFeel;
    PeloraTrackLookAndFeel peloraTrackLookAndFeel;
    RandomizeDiceLookAndFeel randomizeDiceLookAndFeel;
    XLookAndFeel xLookAndFeel;
    TransportLookAndFeel transportLookAndFeel;
    PlusMinusLookAndFeel plusMinusLookAndFeel;
    HollowButtonLookAndFeel hollowButtonLookAndFeel;

    std::array<int, numVoices> shownSteps{-1, -1, -1, -1, -1, -1};

    juce::TextButton playButton;
    juce::TextButton stopButton;
    juce::Slider bpmSlider;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> bpmAttachment;

    juce::TextButton presetsButton;
    PresetManagerComponent presetManager;

    using ButtonAttachmentPtr = std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>;
    using SliderAttachmentPtr = std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>;
    using ComboBoxAttachmentPtr = std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment>;
    template <typename T> using PerVoice = std::array<T, numVoices>;
    template <typename T> using PerStep = std::array<std::array<T, numSteps>, numVoices>;

    PerVoice<KEP::PopupButton> voiceMenuButtons;
    PerVoice<juce::TextButton> muteButtons;
    PerVoice<ButtonAttachmentPtr> muteAttachments;
    PerVoice<juce::TextButton> soloButtons;
    PerVoice<ButtonAttachmentPtr> soloAttachments;
    PerVoice<KEP::PanParameterSlider> panKnobs;
    PerVoice<SliderAttachmentPtr> panAttachments;
    PerVoice<KEP::ParameterSlider> levelKnobs;
    PerVoice<SliderAttachmentPtr> levelAttachments;
    PerVoice<KEP::FrequencyLabel> startLabels;
    PerVoice<KEP::ParameterSlider> frequencyStartKnobs;
    PerVoice<SliderAttachmentPtr> frequencyStartAttachments;
    PerVoice<KEP::FrequencyLabel> endLabels;
    PerVoice<KEP::ParameterSlider> frequencyEndKnobs;
    PerVoice<SliderAttachmentPtr> frequencyEndAttachments;
    PerVoice<KEP::ParameterSlider> ratioKnobs;
    PerVoice<SliderAttachmentPtr> ratioAttachments;
    PerVoice<KEP::ParameterSlider> waveKnobs;
    PerVoice<SliderAttachmentPtr> waveAttachments;
    PerVoice<KEP::ParameterSlider> feedbackKnobs;
    PerVoice<SliderAttachmentPtr> feedbackAttachments;
    PerVoice<KEP::ParameterSlider> release1Knobs;
    PerVoice<SliderAttachmentPtr> release1Attachments;
    PerVoice<KEP::ParameterSlider> release2Knobs;
    PerVoice<SliderAttachmentPtr> release2Attachments;
    PerVoice<KEP::ParameterSlider> speedKnobs;
    PerVoice<SliderAttachmentPtr> speedAttachments;
    PerVoice<juce::ComboBox> algorithmBoxes;
    PerVoice<ComboBoxAttachmentPtr> algorithmAttachments;

    PerStep<KEP::DrumTrackButton> stepButtons;
    PerVoice<std::unique_ptr<KEP::DrumTrackAttachment>> stepButtonAttachments;
    PerVoice<juce::Array<juce::Button*>> stepButtonLists;
    PerVoice<juce::TextButton> diceButtons;
    PerStep<std::unique_ptr<KEP::RandomizerAttachment>> randomizerAttachments;
    PerVoice<juce::TextButton> clearButtons;
    PerStep<std::unique_ptr<KEP::ClearTrackAttachment>> clearAttachments;
    std::array<KEP::PopupButton, numPatterns> patternButtons;
    juce::Array<juce::Button*> patternButtonList;
    std::unique_ptr<KEP::PatternAttachment> patternAttachment;
    PerVoice<juce::TextButton> lengthPlusButtons;
    PerVoice<juce::TextButton> lengthMinusButtons;
    PerVoice<std::unique_ptr<KEP::LengthButtonAttachment>> lengthAttachments;
    PerVoice<juce::ComboBox> speedBoxes;
    PerVoice<ComboBoxAttachmentPtr> speedBoxAttachments;
    PerStep<KEP::ModulationSlider> stepSliders;
    PerStep<std::unique_ptr<KEP::HolderSliderAttachment>> stepValueAttachments;
    juce::ComboBox stepLaneBox{juce::String()};
    KEP::MidiDragButton midiDragButton;
    PerVoice<KEP::TrackMidiDragButton> trackMidiDragButtons;
    std::array<bool, numVoices> showsStepValues{};

    // The logo, parsed and recoloured once.
    std::unique_ptr<juce::Drawable> logo;
    // The load icon that marks the presets button under the standalone wrapper; empty elsewhere.
    std::unique_ptr<juce::Drawable> presetsMark;
    // The transport keys in the standalone window before the user clicks into the editor; the
    // window's other keys stay the window's.
    KEP::WindowKeyForwarder windowKeys;

private:
    void configureTransport();
    void configureVoiceColumn (int voice);
    void configureKnobs (int voice);
    void configureTrackRow (int track);
    void configurePatternButtons();
    void configureStepLaneBox();
    void rebuildVoiceMenus (int tickedVoice);
    void rebuildPatternMenus (int tickedPattern);
    void reloadIfLoaded (int pattern, const std::function<void()>& write);
    // Space or the play key, without shift, ctrl or alt.
    static bool isTransportKey (const juce::KeyPress& key);
    void paintWindowBackground();
    void releaseDefaultLookAndFeel();
    juce::RangedAudioParameter& parameterOf (const juce::String& id) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KEPDrumAudioProcessorEditor)
};
