#pragma once
// Values shared by the sound system, its channels and the sound objects.

namespace qorsound
{

// What a sound reports of its playing.
enum ESource_State
{
    SOURCE_PLAY = 0,
    SOURCE_PAUSE = 1,
    SOURCE_STOP = 2,
    // A channel is prepared for the sound but not started.
    SOURCE_INITIAL = 3,
    // No channel holds the sound, or there is no system.
    SOURCE_NONE = 4,
    // The sound is not bound to a file, or the system failed to initialise.
    SOURCE_NOT_INIT = 5,
    // Playing while a fade-out runs.
    SOURCE_STOPPING = 6,
};

// Priorities: a smaller number is more important. From this number on a sound plays on while the system is
// frozen, and counts as its number less this one when sounds compete for a channel.
constexpr int kPriorityKeepsPlayingWhenFrozen = 100;
// A sound's priority before it is set.
constexpr int kDefaultSoundPriority = 99;

// The number of channels (and source slots) of the system.
constexpr int kSoundSourceCount = 16;

// The sound thread's period.
constexpr int kSoundUpdatePeriodMs = 200;

// The resource type of sound files.
constexpr unsigned long kSoundResourceMask = 8;

// Channel states (the sound reports them as ESource_State; kChannelNotInit as SOURCE_NONE).
constexpr int kChannelPlaying = 0;
constexpr int kChannelPaused = 1;
constexpr int kChannelStopped = 2;
constexpr int kChannelReady = 3;
constexpr int kChannelNotInit = 5;

} // namespace qorsound
