// What the page's own JavaScript does for the program (frontends/web/page.js): the safe-area
// insets, the vibration motor, the clipboard, IndexedDB syncing, the first frame's notice and
// the files fetched after it.
#pragma once

extern "C" {
// The env(safe-area-inset-*) of the page in CSS pixels: top, right, bottom, left.
void wobbly_page_safe_insets(double* insets);
// A vibration pattern: 0 light, 1 medium, 2 success. Nothing where the browser has no motor.
void wobbly_page_vibrate(int pulse);
// Puts UTF-8 text on the system clipboard where the browser allows it; nothing otherwise.
void wobbly_page_copy_text(const char* text);
// What the player pasted into the page's question, as UTF-8 into out (at most size - 1 bytes
// and a terminating zero); returns the bytes written, 0 when the player gave nothing.
int wobbly_page_paste_text(char* out, int size);
// 1 when the browser's share sheet took the text, 0 when it has none.
int wobbly_page_share(const char* text);
// Writes the data folder back to IndexedDB (also queued when one write is still running).
void wobbly_page_sync_data();
// Whether the browser reports the system's wish for reduced motion (prefers-reduced-motion).
int wobbly_page_prefers_reduced_motion();
// Whether it reports the system's wish for more contrast (prefers-contrast: more).
int wobbly_page_prefers_more_contrast();
// navigator.languages, one a line ("de-AT\nen"), as far as fits in size bytes.
void wobbly_page_languages(char* out, int size);
// The loading screen goes once the first frame is on the canvas.
void wobbly_page_first_frame();
// A named moment of the start on the page's performance timeline ("wobbly:NAME"), so that a
// measurement can tell what the first frame waited for.
void wobbly_page_mark(const char* name);
// Fetches each of the newline-separated paths (relative to the page, as they are to the assets
// folder) into the assets folder, then calls wobbly_sounds_arrived.
void wobbly_page_fetch_assets(const char* assetsDir, const char* paths);
// A line for the player in the page's message area (a replay link that cannot be watched).
void wobbly_page_notice(const char* text);
// What the page's accessibility tree mirrors (the screen reader's JSON), whenever it changed.
void wobbly_page_accessibility(const char* json);
// 1 while the keyboard's focus is inside that tree: its keys are the browser's then.
int wobbly_page_key_in_tree();
}
