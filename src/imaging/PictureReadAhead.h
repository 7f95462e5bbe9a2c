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
// skipped; those running finish on their own and their result is dropped, so
// closing never waits for the decoder. Only JPEG, BMP and the camera and web
// formats (IsCameraOrWebFormat) are read ahead.
//
// Start, TakeFor and Holds belong to the user-interface thread.
#include "imaging/Picture.h"

#include <QString>
#include <memory>
#include <vector>

class PictureReadAhead {
public:
    // Becomes the read-ahead that loads consult (one at a time: the newest).
    PictureReadAhead();
    // Drops every picture and abandons the decodes in flight.
    ~PictureReadAhead();
    PictureReadAhead(const PictureReadAhead&) = delete;
    PictureReadAhead& operator=(const PictureReadAhead&) = delete;

    // Starts decoding path (nothing when it is already read ahead or is not a
    // JPEG, BMP, camera or web file); whatever else was read ahead is
    // dropped. An empty path just drops.
    void Start(const QString& path);
    // True while path is decoded or being decoded ahead.
    bool Has(const QString& path) const;
    // Decodes started by this object so far (tests and benchmarks).
    int DecodesStarted() const { return m_decodesStarted; }
    // Blocks until every decode this object started has finished (tests).
    void WaitForDecodes();

    // For loaders: when the active read-ahead holds path, waits for its decode,
    // moves the picture into target and returns true; false (target untouched)
    // when it does not, when the decode failed or when the file changed since.
    static bool TakeFor(const QString& path, Picture& target);
    // True when the active read-ahead holds path.
    static bool Holds(const QString& path);

    struct Entry;

private:
    std::shared_ptr<Entry> m_wanted;                  // the file named last
    std::vector<std::shared_ptr<Entry>> m_abandoned;  // decodes still running
    int m_decodesStarted = 0;
    PictureReadAhead* m_previousActive = nullptr;
};
