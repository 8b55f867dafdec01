// The web page's program: a WebGL 2 canvas at the device pixel ratio, touch and mouse as the
// primary pointer, the page's visibility as pause and resume, all around the app shell that
// the desktop program shares. The browser calls Frame() once per animation frame.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontends/app/AppShell.h"
#include "frontends/app/PointerLatch.h"

namespace frontends::web {

class WebApp {
public:
    // A transfer code the page's address brought; set before Init.
    std::string transferAtStart;
    // The data folder is the page's IndexedDB mount, filled in before this runs. The daily
    // board plays dailyDate (YYYY-MM-DD, already checked), or today's in UTC when it is empty.
    // replay: a code to watch once the game has started (checked); pageAddress: the page's own,
    // for the replay links of share texts; firstRound: whether a fresh record starts with the
    // guided round; linkDate: a day whose board the address opens (already checked).
    WebApp(std::string assetsDir, std::string dataDir, std::string dailyDate = {}, std::string replay = {},
           std::string pageAddress = {}, bool firstRound = true, std::string linkDate = {});
    ~WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    // Makes the context and the scene; false with a message when that fails.
    bool Init(std::string& error);
    void Frame();

    // The page goes away or into the background without a visibility change (pagehide).
    void SaveNow();
    // The game's state as the headless driver prints it.
    std::string StateJson();
    // Whether anything still moves or waits (what the driver's settle waits for).
    bool Busy() const { return shell_->Busy(); }
    // Where a board tile's centre is on the page, in CSS pixels from the top left.
    std::optional<engine::Vec2> TilePagePoint(int column, int row) const;
    // Where the centre of a button that the driver's `click` names is on the page.
    std::optional<engine::Vec2> ButtonPagePoint(const std::string& which) const;
    // How many frames were drawn (the rest were skipped as unchanged).
    long drawnFrames() const { return drawnFrames_; }
    // The frames since the last call, for measuring: when each began (ms since the page
    // opened), how long its work took, whether it drew. Cleared by the call.
    std::string TakeFrameRecords();

    // Called by the html5 event handlers.
    void OnPress(float cssX, float cssY);
    void OnMove(float cssX, float cssY);
    void OnRelease(float cssX, float cssY);
    void OnCancel();
    void OnKey(engine::Key key);
    // From the page's accessibility tree: a finger's tap on the tile's block, or on the
    // reachable button of that id, through the same pointer as a touch. False when there is
    // no such tile or button now.
    bool TapTile(int column, int row);
    bool PressButton(const std::string& id);
    void OnVisibility(bool hidden);
    void OnGesture();
    // The sound files the page fetched after the first frame are in the assets folder.
    void OnSoundsArrived();
    bool soundsReady() const { return soundsReady_; }

private:
    bool CreateContext(std::string& error);
    void InstallHandlers();
    // Follows the canvas's size on the page; true when the framebuffer changed size.
    bool FitCanvas();
    engine::Vec2 ToFramebuffer(float cssX, float cssY) const;
    engine::Vec2 ToPage(engine::Vec2 framebuffer) const;
    void FeedSafeArea();
    void Record(double start, bool drawn);
    void FetchSounds();
    void TapAt(engine::Vec2 framebuffer);
    void HandOutAccessibility();

    struct FrameRecord {
        double atMs;
        double workMs;
        bool drawn;
    };

    std::string assetsDir_;
    std::string dataDir_;
    std::string dailyDate_;
    std::string replay_;
    std::string pageAddress_;
    std::string linkDate_;
    bool firstRound_ = true;
    std::unique_ptr<app::AppShell> shell_;
    app::PointerLatch pointer_;
    int context_ = 0;
    int width_ = 0;
    int height_ = 0;
    double cssWidth_ = 1.0;
    double cssHeight_ = 1.0;
    long drawnFrames_ = 0;
    std::vector<FrameRecord> records_;
    bool hidden_ = false;
    bool audioStarted_ = false;
    bool soundsReady_ = false;
};

}  // namespace frontends::web
