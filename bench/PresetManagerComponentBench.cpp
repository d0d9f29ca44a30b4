#include "engine/KEPDrumAudioProcessor.h"
#include "presets/PresetManagerComponent.h"

#include <benchmark/benchmark.h>

// The browser's paint with its rows, at the design size and at a large window.
static void paintBrowser (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    KEPDrumAudioProcessor processor;
    PresetManagerComponent browser (processor);
    const int width = static_cast<int> (state.range (0));
    const int height = static_cast<int> (state.range (1));
    browser.setBounds (0, 0, width, height);
    browser.setVisible (true);
    juce::Image image (juce::Image::ARGB, width, height, true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        browser.paintEntireComponent (g, false);
    }
}
BENCHMARK (paintBrowser)->Args ({1264, 948})->Args ({1706, 1279})->Unit (benchmark::kMillisecond);

// A switch between the tabs rebuilds the visible rows; the user rows look their files up.
static void switchTabs (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const auto home = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getChildFile ("TuvakBench-" + juce::Uuid().toString());
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

    {
        KEPDrumAudioProcessor processor;
        PresetManagerComponent browser (processor);
        browser.setBounds (0, 0, 1264, 948);
        bool user = false;

        for (auto _ : state)
        {
            user = !user;
            browser.presetList.setModel (user ? static_cast<juce::ListBoxModel*> (&browser.userModel)
                                              : &browser.factoryModel);
        }
    }

    home.deleteRecursively();
}
BENCHMARK (switchTabs)->Unit (benchmark::kMillisecond);

// One wheel step on the factory list scrolls and brings new rows in.
static void wheelStepOnFactoryList (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    KEPDrumAudioProcessor processor;
    PresetManagerComponent browser (processor);
    browser.setBounds (0, 0, 1264, 948);
    auto& list = browser.presetList;
    bool down = false;

    for (auto _ : state)
    {
        down = !down;
        // A wheel step of the list's viewport moves it by about three rows.
        list.getViewport()->setViewPosition (0, down ? 3 * 34 : 0);
    }
}
BENCHMARK (wheelStepOnFactoryList)->Unit (benchmark::kMillisecond);
