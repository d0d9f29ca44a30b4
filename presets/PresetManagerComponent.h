#pragma once

#include "FactoryPresetListModel.h"
#include "UserPresetListModel.h"

#include "editor/HeaderLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

class KEPDrumAudioProcessor;

// The preset browser: a 512-pixel panel centred over a dimmed background, listing the factory
// programs or the user bank by its two tabs. A click left or right of the panel hides it.
class PresetManagerComponent : public juce::Component
{
public:
    explicit PresetManagerComponent (KEPDrumAudioProcessor& processorToUse);
    ~PresetManagerComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& event) override;

    static constexpr int tabRadioGroup = 69420;
    static constexpr float panelWidth = 512.0f;

    // Declared first: it outlives both tabs.
    HeaderLookAndFeel tabLookAndFeel;
    juce::TextButton userTab;
    juce::TextButton factoryTab;
    UserPresetListModel userModel;
    FactoryPresetListModel factoryModel;
    juce::ListBox presetList;

private:
    [[maybe_unused]] KEPDrumAudioProcessor& processor;

    float panelLeft() const noexcept { return (static_cast<float> (getWidth()) - panelWidth) / 2.0f; }
    void showModel (juce::ListBoxModel& model);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManagerComponent)
};
