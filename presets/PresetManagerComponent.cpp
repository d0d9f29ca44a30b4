/*
 * Shows one list box whose model the two tabs swap: a tab's click hands its model to showModel,
 * and the shared radio group turns the other tab off. Construction sets the factory model at once,
 * while the matching tab state follows with the triggered click. Painting, layout and the click
 * test all start from panelLeft, so they agree at any width.
 */
#include "PresetManagerComponent.h"

#include "editor/Palette.h"

PresetManagerComponent::PresetManagerComponent (KEPDrumAudioProcessor& processorToUse)
    : userModel (processorToUse), factoryModel (processorToUse), processor (processorToUse)
{
    // The click handler keeps a reference to the model, so the model must last as long as the tab
    // can be clicked; both callers pass members.
    const auto setUpTab = [this] (juce::TextButton& tab, const char* text, juce::ListBoxModel& model)
    {
        tab.setButtonText (text);
        tab.setLookAndFeel (&tabLookAndFeel);
        tab.setClickingTogglesState (true);
        tab.setRadioGroupId (tabRadioGroup);
        tab.onClick = [this, &model]
        {
            showModel (model);
            // The tab outline is stroked partly above the tabs, where their own repaints do not
            // reach.
            repaint();
        };
        addAndMakeVisible (tab);
    };

    setUpTab (userTab, "user", userModel);
    setUpTab (factoryTab, "factory", factoryModel);

    presetList.setModel (&factoryModel);
    presetList.setRowHeight (34);
    addAndMakeVisible (presetList);

    // Runs once the message loop does: turns the factory tab on, and the user tab off.
    factoryTab.triggerClick();
}

PresetManagerComponent::~PresetManagerComponent()
{
    presetList.setModel (nullptr);
    userTab.setLookAndFeel (nullptr);
    factoryTab.setLookAndFeel (nullptr);
}

void PresetManagerComponent::showModel (juce::ListBoxModel& model)
{
    // The triggered click at start-up finds the factory model already set and changes nothing
    // here.
    if (presetList.getModel() != &model)
        presetList.setModel (&model);
}

void PresetManagerComponent::paint (juce::Graphics& g)
{
    const float x = panelLeft();
    const float h = static_cast<float> (getHeight());

    // 0xd9 is 217 of 255, about 85 percent opaque, so what lies behind still shows faintly.
    g.fillAll (Palette::colour14.withAlpha (static_cast<juce::uint8> (0xd9)));

    g.setColour (Palette::colour16);
    g.fillRoundedRectangle (x, 10.0f, panelWidth, h - 20.0f, 10.0f);

    g.setColour (Palette::colour20);
    g.setFont (56.0f);
    g.drawFittedText ("Presets", static_cast<int> (x + 20.0f), 40, 472, 70, juce::Justification::centredTop,
                      1);

    const juce::PathStrokeType stroke (5.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    juce::Path separator;
    separator.startNewSubPath (x + 25.0f, 95.0f);
    separator.lineTo (x + 487.0f, 95.0f);
    g.strokePath (separator, stroke);

    // Closes off the tab that is not selected; the selected one stays open toward the list.
    const bool factoryOn = factoryTab.getToggleState();
    // The tabs meet at x + 256, with the user tab on the right. With factory on, the line climbs
    // that seam and curves right along the top of the user tab; otherwise it curves left over the
    // factory tab.
    juce::Path outline;
    outline.startNewSubPath (x + 256.0f, h - 20.0f);
    outline.lineTo (x + 256.0f, h - 100.0f);
    outline.quadraticTo (x + 256.0f, h - 110.0f, factoryOn ? x + 266.0f : x + 246.0f, h - 110.0f);
    outline.lineTo (factoryOn ? x + 487.0f : x + 25.0f, h - 110.0f);
    g.strokePath (outline, stroke);
}

void PresetManagerComponent::resized()
{
    const float x = panelLeft();
    const int h = getHeight();
    // At a height of 600 the list spans 100 to 470 and the tabs 490 to 580, inside a panel that
    // ends at 590.
    userTab.setBounds (static_cast<int> (x + 256.0f), h - 110, 256, 90);
    factoryTab.setBounds (static_cast<int> (x), h - 110, 256, 90);
    presetList.setBounds (static_cast<int> (x + 5.0f), 100, 502, h - 230);
}

void PresetManagerComponent::mouseDown (const juce::MouseEvent& event)
{
    const float x = panelLeft();
    const auto m = static_cast<float> (juce::roundToInt (event.position.x));

    // Only the horizontal position counts. At a width of 1000 the panel spans 244 to 756: a click
    // at 200 hides the browser, one at 244 or 756 does not. Below a width of 512 x is negative,
    // and no click inside the component hides it.
    if (x > m || m > static_cast<float> (getWidth()) - x)
        setVisible (false);
}
