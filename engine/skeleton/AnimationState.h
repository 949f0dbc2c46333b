// Plays animations on a skeleton over time: numbered tracks, each with a current entry and
// a queue. Tracks apply in index order, later tracks over earlier ones. Replacing an entry
// cross-fades from the old one over the mix duration set for that pair of animations
// (default 0: a cut).
//
// Every applied frame starts from the setup pose, so values no playing animation keys show
// their setup value; when no track has a started entry, apply leaves the pose alone (so
// clearing the tracks freezes the pose).
#pragma once

#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace eng {

class Skeleton;

struct TrackEntry {
    const Animation* animation = nullptr;  // never null in a track
    bool loop = false;
    // Current entry: seconds still to wait before it starts. Queued entry: when it starts,
    // in seconds of the previous entry's track time.
    float delay = 0;
    float trackTime = 0;  // seconds played since the entry started
    float timeScale = 1;
    float mixDuration = 0;  // seconds of cross-fade from the entry it replaces
    // How much of the pose below (earlier tracks) the entry replaces, 0..1.
    float alpha = 1;
    float eventsUntil = -1;  // track time up to which events were delivered

    // The time within the animation: wraps when looping, holds at the end otherwise.
    float getAnimationTime() const;
    // A non-looping entry that reached its end, or a looping one that played at least once.
    bool isComplete() const;
    const std::string& getAnimationName() const { return animation->name; }
};

// An event key as it fires: the event's data with the key's values.
struct SkeletonEvent {
    const EventData* data = nullptr;  // name, audio path
    float time = 0;                   // in the animation, seconds
    int intValue = 0;
    float floatValue = 0;
    std::string_view stringValue;
    float volume = 1, balance = 0;
    const std::string& getName() const { return data->name; }
    const std::string& getAudioPath() const { return data->audioPath; }
};

// Called for each event an update passes, after the update; it may change the tracks.
using SkeletonEventListener =
    std::function<void(int track, const Animation& animation, const SkeletonEvent& event)>;

class AnimationState {
  public:
    static constexpr int kMaxTracks = 16;

    // `data` must outlive the state.
    explicit AnimationState(const SkeletonData& data);

    // Replaces the track's entry and drops its queue. Null (with a log line) when the
    // animation is unknown. The entry stays valid until it ends or its track is cleared.
    TrackEntry* setAnimation(int track, std::string_view name, bool loop);
    TrackEntry* setAnimation(int track, const Animation* animation, bool loop);
    // Queues after the track's last entry. delay > 0: seconds after that entry starts;
    // delay <= 0: when it ends (at the end of its current loop when looping), less the mix
    // duration, plus delay. On an empty track the entry starts after `delay` seconds.
    TrackEntry* addAnimation(int track, std::string_view name, bool loop, float delay);
    TrackEntry* addAnimation(int track, const Animation* animation, bool loop, float delay);
    void clearTracks();
    void clearTrack(int track);
    // The track's current entry, or null.
    TrackEntry* getCurrent(int track);
    const TrackEntry* getCurrent(int track) const;

    // Cross-fade seconds when `from` is replaced by `to`. Unknown names log and are ignored.
    void setMix(std::string_view from, std::string_view to, float duration);
    void setMix(const Animation* from, const Animation* to, float duration);
    float getMix(const Animation* from, const Animation* to) const;
    void setDefaultMix(float duration) { _defaultMix = duration; }

    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    // Events of the current entries are delivered as their keys are passed (those of entries
    // being faded out are not). A looping entry delivers them on every loop.
    void setEventListener(SkeletonEventListener listener) { _listener = std::move(listener); }

    // Advances every track by dt seconds (times the time scale); starts queued entries;
    // then delivers the events passed.
    void update(float dt);
    // Poses the skeleton's local transforms, slots and draw order. False when no track has a
    // started entry (the pose is left as it is).
    bool apply(Skeleton& skeleton) const;

  private:
    struct Track {
        std::deque<TrackEntry> entries;  // front: current, then the queue
        TrackEntry from;                 // entry being faded out, when mixing
        bool mixing = false;
        float mixTime = 0;
    };
    struct Mix {
        const Animation* from;
        const Animation* to;
        float duration;
    };

    Track* track(int index);
    const Animation* animationNamed(std::string_view name) const;
    void startNext(Track& t);
    void collectEvents(int track, TrackEntry& entry);
    struct PendingEvent {
        int track;
        const Animation* animation;
        SkeletonEvent event;
    };

    const SkeletonData* _data;
    std::vector<Track> _tracks;
    std::vector<Mix> _mixes;
    float _defaultMix = 0;
    float _timeScale = 1;
    SkeletonEventListener _listener;
    std::vector<PendingEvent> _pending, _delivering;
};

}  // namespace eng
