#include "editor/ClearTrackAttachment.h"
#include "editor/RandomizerAttachment.h"
#include "engine/KEPDrumAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

// A lane change or pattern switch in a value lane replaces the dice and clear attachments of all
// six rows at once, on the message thread: 6 x 16 of each, which must come and go well within one
// editor timer tick (budget: 1 ms).
static void rebuildValueLaneAttachments (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    KEPDrumAudioProcessor processor;
    juce::Component parent;
    std::array<juce::TextButton, 6> diceButtons, clearButtons;

    for (size_t t = 0; t < 6; ++t)
    {
        parent.addAndMakeVisible (diceButtons[t]);
        parent.addAndMakeVisible (clearButtons[t]);
    }

    auto& dice = processor.getDiceSource();
    std::array<std::unique_ptr<KEP::RandomizerAttachment>, 96> randomizers;
    std::array<std::unique_ptr<KEP::ClearTrackAttachment>, 96> clears;
    int lane = 0;

    for (auto _ : state)
    {
        for (size_t t = 0; t < 6; ++t)
        {
            const auto name = "TRACK " + juce::String (t + 1);

            for (size_t k = 0; k < 16; ++k)
            {
                auto& holder =
                    *processor.getStepValueHolder (0, static_cast<int> (t), static_cast<int> (k), lane);
                auto& randomizer = randomizers[t * 16 + k];
                auto& clear = clears[t * 16 + k];
                randomizer.reset();
                randomizer = std::make_unique<KEP::RandomizerAttachment> (holder, diceButtons[t],
                                                                          name + " RANDOM MOD", dice);
                clear.reset();
                clear = std::make_unique<KEP::ClearTrackAttachment> (holder, clearButtons[t],
                                                                     name + " CLEAR MOD");
            }
        }

        lane = (lane + 1) % 10;
    }

    for (auto& a : randomizers)
        a.reset();

    for (auto& a : clears)
        a.reset();
}

BENCHMARK (rebuildValueLaneAttachments)->Unit (benchmark::kMicrosecond);
