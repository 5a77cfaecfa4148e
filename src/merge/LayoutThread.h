#pragma once

#include "Document.h"
#include "MergeProblem.h"
#include "PageRenderer.h"
#include "PageSettings.h"

#include <QList>

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QThread;

// Lays merged copies out into pages on a thread of its own, a few copies ahead of the thread
// that merges them and paints the pages. The merge (its data source's connection, prompts,
// Cancel) stays with the caller; only the layout moves. What the layout creates is also
// destroyed on the layout's thread: pages come back once painted. The fonts the layout used
// belong to its thread, and a PDF writes them out when its painting ends: the thread stays
// until it is destroyed, which must be after that, and serves each run (pass) of the job.
//
// Everything the one-thread route reports comes out in the same order: each copy carries the
// problems its merge reported, which come out before anything its layout reports or finishes.
class TLayoutThread
{
public:
    struct Event
    {
        int copy = 0; // which handed-over copy it came from, counted from 1
        std::optional<TMergeProblem> problem;
        std::optional<TPrintedPage> page;
    };
    // Runs on the caller's thread for every problem and page, in the order the layout met them.
    using Handler = std::function<void(const Event &event)>;

    // copiesAhead (batches of copies: see add) and pagesAhead bound what waits on either side,
    // so memory stays flat however many records the merge has.
    explicit TLayoutThread(const TPageSettings &page, int copiesAhead = 3, int pagesAhead = 3);
    // Stops the layout where it is and waits for it to clear up.
    ~TLayoutThread();
    TLayoutThread(const TLayoutThread &) = delete;
    TLayoutThread &operator=(const TLayoutThread &) = delete;

    // Starts a run: the copies from here to finish() are laid out as one job's pages from the
    // first, told to handler.
    void begin(Handler handler);
    // Hands a copy over, with the problems its merge reported; handles what the layout has
    // finished meanwhile, and waits (handling more) while copiesAhead batches wait. Small copies
    // (a list's line, a letter) go over a batch at a time: one at a time, the two threads would
    // spend more on waking each other than on laying a line out. A copy whose merge stopped
    // the job (add false) only brings its problems.
    void add(TDocument &&copy, const std::vector<std::vector<int>> &labelRecords, int record,
             QList<TMergeProblem> &&problems, bool addCopy = true);
    // The last problems and, with finishPages, the last page; returns once everything was
    // handled. Raises what the layout raised.
    void finish(QList<TMergeProblem> &&problems, bool finishPages);

private:
    struct Work
    {
        TDocument copy;
        std::vector<std::vector<int>> labelRecords;
        int record = 0;
        QList<TMergeProblem> problems;
        bool addCopy = true;
        bool finish = false;
        bool finishPages = false;
    };

    // Hands the batch over.
    void flush();
    // Takes the events that are there and handles them.
    void handleEvents();
    void run();
    void runOnce();
    bool emitEvent(Event &&event, bool isPage);
    void dropPainted(std::unique_lock<std::mutex> &lock);

    TPageSettings m_page;
    Handler m_handler;
    const size_t m_copiesAhead;
    const int m_pagesAhead;

    std::mutex m_mutex;
    std::condition_variable m_toLayout; // wakes the layout thread
    std::condition_variable m_toPaint;  // wakes the caller
    std::deque<std::vector<Work>> m_work;
    std::vector<Work> m_batch; // the caller's, not handed over yet
    size_t m_batchWeight = 0;
    std::deque<Event> m_events;
    int m_pagesWaiting = 0;
    std::vector<TPrintedPage> m_painted; // to be dropped on the layout's thread
    std::vector<TDocument> m_laidOut;    // copies to be dropped on the caller's thread
    bool m_runRequested = false;
    bool m_done = false; // the layout met the last work
    bool m_abort = false;
    bool m_released = false;
    std::exception_ptr m_error;
    int m_layingOut = 0; // the copy the layout thread is at

    std::unique_ptr<QThread> m_thread;
};

// How many threads a merge uses when not told: two where there are two cores.
int defaultMergeThreads();
