#pragma once

#include <vector>

// The musical timing of the audio block being rendered, shared by the processor and its track
// players. The play head is read once per block: its answer does not change within a block.
struct BlockTiming
{
    double secondsPerSample = 1.0 / 48000.0;

    // One position in quarter notes per sample of the block (or of the current part of an
    // over-long block); sized by prepareToPlay and never resized while blocks run.
    std::vector<double> ppqPerSample;

    // ppqPerSample holds this block's own positions: the play head gave a tempo and a position.
    bool positionKnown = false;

    // That position reports the transport playing or recording.
    bool transportRunning = false;
};
