/*
 * Reads the source file named first, compiles it and writes the resulting tree in binary form to
 * the file named second. The exit code is 2 for wrong usage, 1 for any later failure and 0 on
 * success.
 */
#include "PresetCompiler.h"

#include <iostream>

// Build step: compiles one preset source into the state stream that the plug-in embeds.
int main (int argc, char* argv[])
{
    if (argc != 3)
    {
        std::cerr << "usage: TuvakPresetCompiler <source.txt> <stream.bin>\n";
        return 2;
    }

    const juce::File source{juce::File::getCurrentWorkingDirectory().getChildFile (argv[1])};
    const juce::File destination{juce::File::getCurrentWorkingDirectory().getChildFile (argv[2])};

    if (!source.existsAsFile())
    {
        std::cerr << argv[1] << ": no such file\n";
        return 1;
    }

    juce::String error;
    const auto tree = compilePresetSource (source.loadFileAsString(), error);

    if (!tree.isValid())
    {
        std::cerr << source.getFullPathName() << ": " << error << "\n";
        return 1;
    }

    // Collected in memory first, so a source with a fault leaves an earlier output file as it was.
    juce::MemoryOutputStream stream;
    tree.writeToStream (stream);

    if (!destination.getParentDirectory().createDirectory() ||
        !destination.replaceWithData (stream.getData(), stream.getDataSize()))
    {
        std::cerr << argv[2] << ": cannot write\n";
        return 1;
    }

    return 0;
}
