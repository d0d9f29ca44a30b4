#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// Tells the host every parameter's value again after a restore or a program change. The
// framework's VST3 client passes on a change that the processor makes on the framework's message
// thread at once, to its edit controller and to the host; one made on any other thread (the host's
// own thread, as on Linux, where the framework runs a message thread of its own) only as an
// outgoing change of the next processed block, while the edit controller keeps its old value for
// hosts to read and push back; and one made inside the host's own restore is passed on to no one.
// So the values go out twice: from the message thread, for the edit controller and the host's
// view, and from the next block, replacing whatever outgoing changes were queued before it.
class ParameterAnnouncer : private juce::AsyncUpdater
{
public:
    explicit ParameterAnnouncer (juce::AudioProcessor& processorToAnnounce);
    ~ParameterAnnouncer() override;

    ParameterAnnouncer (const ParameterAnnouncer&) = delete;
    ParameterAnnouncer& operator= (const ParameterAnnouncer&) = delete;

    // When a restore begins: an announcement from the message thread under way stops, and none
    // starts until the restore ends, for a host would give the values read before it back over the
    // restored ones. No lock is held while the host is told: its answer may wait on a restore.
    void restoreBegins() noexcept;

    // When it ends, valid or not; then, if it replaced the state, the values go out again soon.
    void restoreEnds (bool replaced);

    // At the start of a block, on the audio thread: tells every value when asked to since the
    // last block. Allocates nothing; takes the parameters' own listener locks, as a pattern
    // switch does.
    void announceFromBlockIfAsked() noexcept;

private:
    void handleAsyncUpdate() override;
    void announceEveryValue (bool fromMessageThread);

    juce::AudioProcessor& processor;
    std::atomic<bool> blockShouldAnnounce{false};
    std::atomic<int> restoresBegun{0};
    std::atomic<int> restoresEnded{0};
};
