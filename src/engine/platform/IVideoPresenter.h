#pragma once

namespace tv {

/// The visible side of a desktop rewarded video: the overlay with the clip and a
/// skip button. The service owns the clock and the outcome; a presenter only
/// draws and passes on what the player does.
class IVideoPresenter {
public:
    /// The presenter's way back to the service. Calls are recorded and acted on
    /// at the service's next Tick, so they are safe from any callback.
    class Listener {
    public:
        /// The player asked to skip. Ignored while skipping is not yet allowed.
        virtual void OnSkipPressed() = 0;
        /// The overlay broke down (clip missing, no canvas): the video fails.
        virtual void OnPresenterFailed() = 0;

    protected:
        ~Listener() = default;
    };

    virtual ~IVideoPresenter() = default;

    /// Put the overlay up for a clip of `durationSeconds`. False when it cannot
    /// be shown; the video then fails. `listener` stays valid until End.
    virtual bool Begin(float durationSeconds, Listener& listener) = 0;

    /// Once per frame while showing: time played so far and whether the skip
    /// button may be offered now.
    virtual void Tick(float dt, float elapsedSeconds, bool skipAllowed) = 0;

    /// Take the overlay down; called once after every Begin, a failed one too.
    /// The listener must not be called after this.
    virtual void End() = 0;
};

}  // namespace tv
