#include "FileWriting.h"

bool writeWhole (const juce::File& file, const juce::MemoryBlock& data)
{
    {
        juce::FileOutputStream stream (file, 16384);

        if (stream.failedToOpen() || !stream.setPosition (0) || !stream.truncate().wasOk())
            return false;

        // The stream does not report a short write in its final flush: the size after closing
        // tells.
        const bool written = stream.write (data.getData(), data.getSize());
        stream.flush();

        if (!written || !stream.getStatus().wasOk())
            return false;
    }

    return file.getSize() == static_cast<juce::int64> (data.getSize());
}
