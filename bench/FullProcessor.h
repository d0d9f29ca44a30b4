#pragma once

#include "engine/KEPDrumAudioProcessor.h"

#include <memory>

// Every holder set to a value of its own, so that a save writes and a restore reads a full state.
inline std::unique_ptr<KEPDrumAudioProcessor> makeFullProcessor()
{
    auto processor = std::make_unique<KEPDrumAudioProcessor>();

    for (int p = 0; p < 16; ++p)
        for (int t = 0; t < 6; ++t)
        {
            processor->getTrackMaskHolder (p, t)->setValue (static_cast<float> (p * 6 + t) / 95.0f);

            for (int s = 0; s < 16; ++s)
            {
                processor->getStepTimeHolder (p, t, s)->setValue (static_cast<float> (s) / 16.0f);
                processor->getStepSkipHolder (p, t, s)->setValue (static_cast<float> (t) / 6.0f);

                for (int k = 0; k < 11; ++k)
                    processor->getStepValueHolder (p, t, s, k)
                        ->setValue (static_cast<float> ((p + s + k) % 100) / 100.0f);
            }
        }

    return processor;
}
