#pragma once
// Pictures decoded ahead of time on a worker thread, so that stepping to the
// next photo of a folder does not wait on the decoder. The window that steps
// (the slide show) owns one PictureReadAhead while it is open and names the
// file it expects next; TImageFunctions::LoadImageFile takes the picture from
// it instead of decoding the file again.
//
// A file is never decoded twice at once: a load of a file whose read-ahead is
// still running waits for that decode, and a file named again while its
// earlier, abandoned decode still runs takes that decode back. A picture is
// given out only while the file's size and modification time are those seen
// when the read-ahead started. Abandoned decodes that have not begun are
// skipped; a JPEG decode running stops at its next row, others finish on their
// own, and their result is dropped, so closing never waits for the decoder.
// Only JPEG, BMP and the camera and web formats (IsCameraOrWebFormat) are read
// ahead. The image page owns one for the full picture of the photo it shows
// first from a reduced copy.
//
// Start, Take, TakeFor and Holds belong to the user-interface thread.
#include "imaging/Picture.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class PictureReadAhead {
public:
    // Becomes the read-ahead that loads consult (one at a time: the newest),
    // unless consultedByLoaders is false: then only its owner takes from it.
    explicit PictureReadAhead(bool consultedByLoaders = true);
    // Drops every picture and abandons the decodes in flight.
    ~PictureReadAhead();
    PictureReadAhead(const PictureReadAhead&) = delete;
    PictureReadAhead& operator=(const PictureReadAhead&) = delete;

    // Starts decoding path (nothing when it is already read ahead or is not a
    // JPEG, BMP, camera or web file); whatever else was read ahead is
    // dropped. An empty path just drops. finished, when given, is called on the
    // decoding thread once the decode of path has ended (not for a file
    // already read ahead, nor for one abandoned before it ended).
    void Start(const QString& path, std::function<void()> finished = {});
    // True while path is decoded or being decoded ahead.
    bool Has(const QString& path) const;
    // Decodes started by this object so far (tests and benchmarks).
    int DecodesStarted() const { return m_decodesStarted; }
    // Blocks until every decode this object started has finished (tests).
    void WaitForDecodes();

    // When this read-ahead holds path: waits for its decode, moves the picture
    // into target and returns true; false (target untouched) when it does not,
    // when the decode failed or when the file changed since.
    bool Take(const QString& path, Picture& target);
    // For loaders: Take on the active read-ahead.
    static bool TakeFor(const QString& path, Picture& target);
    // True when the active read-ahead holds path.
    static bool Holds(const QString& path);

    struct Entry;

private:
    std::shared_ptr<Entry> m_wanted;                  // the file named last
    std::vector<std::shared_ptr<Entry>> m_abandoned;  // decodes still running
    int m_decodesStarted = 0;
};
