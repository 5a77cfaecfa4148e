/*
 * Runs page layout on a worker QThread, working in step with the caller's thread. The caller's add
 * gathers Work items into batches, and flush queues them in m_work. The worker's runOnce feeds
 * them to a TPageMaker, whose pages and problems come back as Events in m_events for handleEvents
 * to give the handler on the caller's thread. Painted pages go back through m_painted to be
 * destroyed on the worker, and laid-out copies go through m_laidOut to be destroyed by the caller.
 * One mutex guards all of this state; m_toLayout wakes the worker and m_toPaint wakes the caller.
 */
#include "LayoutThread.h"

#include <QThread>

#include <algorithm>
#include <iterator>

// The limits are raised to at least 1 so that either side can always hand over something.
TLayoutThread::TLayoutThread(const TPageSettings &page, int copiesAhead, int pagesAhead)
    : m_page(page), m_copiesAhead(size_t(qMax(1, copiesAhead))), m_pagesAhead(qMax(1, pagesAhead))
{
    // A QThread rather than a bare one: a text layout may start timers, which need the
    // thread's own event dispatcher.
    m_thread.reset(QThread::create([this] { run(); }));
    // The thread starts at once and waits in run() until begin() asks for a run.
    m_thread->start();
}

TLayoutThread::~TLayoutThread()
{
    {
        std::lock_guard lock(m_mutex);
        // m_abort stops a run in progress, including a page waiting for room, and m_released ends
        // run()'s outer loop.
        m_abort = true;
        m_released = true;
    }
    m_toLayout.notify_all();
    // The worker uses these members, so it must end before they are destroyed.
    m_thread->wait();
    // The thread last touched the queues under the mutex. Taking it once more after the wait
    // changes nothing here, but shows a race checker, which cannot see inside Qt's join, that
    // those touches come before the members are destroyed.
    std::lock_guard lock(m_mutex);
}

void TLayoutThread::begin(Handler handler)
{
    {
        std::lock_guard lock(m_mutex);
        m_handler = std::move(handler);
        m_done = false;
        // Cleared so that a failure from an earlier run is not raised again by finish().
        m_error = nullptr;
        m_layingOut = 0;
        m_runRequested = true;
    }
    m_toLayout.notify_one();
}

namespace {

// Top-level items a batch of copies gathers before it is handed over; a copy with a table (a
// label sheet) counts as a batch of its own.
constexpr size_t BatchWeight = 256;

} // namespace

void TLayoutThread::flush()
{
    if (m_batch.empty())
        return;
    std::vector<TLayoutThread::Work> batch;
    // The batch is swapped out before the lock is taken: m_batch belongs to the caller's thread
    // alone.
    batch.swap(m_batch);
    m_batchWeight = 0;
    {
        std::unique_lock lock(m_mutex);
        // Waits for room, painting what is ready meanwhile: the layout may itself wait for
        // its pages to be taken. A layout that failed takes no more; finish() tells why.
        while (m_work.size() >= m_copiesAhead && !m_done) {
            if (m_events.empty()) {
                m_toPaint.wait(lock, [&] {
                    return m_work.size() < m_copiesAhead || !m_events.empty() || m_done;
                });
                continue;
            }
            // The lock is released because handleEvents takes the mutex itself and runs the
            // handler, and the worker must keep going meanwhile.
            lock.unlock();
            handleEvents();
            lock.lock();
        }
        m_work.push_back(std::move(batch));
    }
    m_toLayout.notify_one();
}

void TLayoutThread::add(TDocument &&copy, const std::vector<std::vector<int>> &labelRecords,
                        int record, QList<TMergeProblem> &&problems, bool addCopy)
{
    const auto &items = copy.body.items;
    const bool heavy =
        std::any_of(items.begin(), items.end(), [](const TItem &item) { return item.isTable(); });
    // A copy with any table weighs a full batch and is sent at once. Otherwise its top-level items
    // count: three copies of 100 items reach 300 and flush on the third.
    m_batchWeight += heavy ? BatchWeight : items.size();
    Work work;
    work.copy = std::move(copy);
    work.labelRecords = labelRecords;
    work.record = record;
    work.problems = std::move(problems);
    work.addCopy = addCopy;
    m_batch.push_back(std::move(work));
    // A copy that stopped the job is sent at once, so its problems do not wait for more copies.
    if (m_batchWeight >= BatchWeight || !addCopy)
        flush();
    // Draining the events on every add frees page slots, so the worker is not held at pagesAhead
    // for long.
    handleEvents();
}

void TLayoutThread::finish(QList<TMergeProblem> &&problems, bool finishPages)
{
    Work work;
    work.problems = std::move(problems);
    work.finish = true;
    work.finishPages = finishPages;
    m_batch.push_back(std::move(work));
    flush();
    // Handles events until the worker has finished the run and none are left. The state is checked
    // under the lock before waiting, so a wake-up cannot be missed.
    for (;;) {
        handleEvents();
        std::unique_lock lock(m_mutex);
        if (m_events.empty() && m_done)
            break;
        m_toPaint.wait(lock, [&] { return !m_events.empty() || m_done; });
    }
    std::lock_guard lock(m_mutex);
    // Raised only after every event has been handled, so the pages laid out before a failure still
    // reach the handler.
    if (m_error)
        std::rethrow_exception(m_error);
}

void TLayoutThread::handleEvents()
{
    for (;;) {
        Event event;
        std::vector<TDocument> laidOut;
        {
            std::unique_lock lock(m_mutex);
            // The copies that were laid out are swapped out here and destroyed outside the lock,
            // on the caller's thread.
            laidOut.swap(m_laidOut);
            if (m_events.empty())
                return;
            event = std::move(m_events.front());
            m_events.pop_front();
            // The count drops when a page is taken, not when it is painted, so the worker can lay
            // out the next page while this one is painted.
            if (event.page)
                --m_pagesWaiting;
        }
        m_handler(event);
        if (event.page) {
            {
                std::lock_guard lock(m_mutex);
                // The page goes back after the handler, to be destroyed by dropPainted on the
                // layout's thread.
                m_painted.push_back(std::move(*event.page));
            }
            m_toLayout.notify_one();
        }
    }
}

// Called with the lock held and returns with it held. The pages are cleared without the lock, so
// their destructors do not block the caller.
void TLayoutThread::dropPainted(std::unique_lock<std::mutex> &lock)
{
    if (m_painted.empty())
        return;
    std::vector<TPrintedPage> painted;
    painted.swap(m_painted);
    lock.unlock();
    painted.clear();
    lock.lock();
}

bool TLayoutThread::emitEvent(Event &&event, bool isPage)
{
    {
        std::unique_lock lock(m_mutex);
        if (isPage) {
            // A page waits while pagesAhead pages are queued, dropping painted pages each time it
            // wakes; problems never wait. It returns false only on abort.
            for (;;) {
                dropPainted(lock);
                if (m_abort)
                    return false;
                if (m_pagesWaiting < m_pagesAhead)
                    break;
                m_toLayout.wait(lock, [&] {
                    return m_abort || m_pagesWaiting < m_pagesAhead || !m_painted.empty();
                });
            }
            ++m_pagesWaiting;
        }
        // m_layingOut rises once for each Work item, so the events are tagged with that item's
        // number in this run, counted from 1.
        event.copy = m_layingOut;
        m_events.push_back(std::move(event));
    }
    m_toPaint.notify_one();
    return true;
}

// Between runs the worker only waits for begin or release, dropping the painted pages it is given.
void TLayoutThread::run()
{
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            for (;;) {
                dropPainted(lock);
                if (m_released || m_runRequested)
                    break;
                m_toLayout.wait(lock,
                                [&] { return m_released || m_runRequested || !m_painted.empty(); });
            }
            if (m_released)
                break;
            // Cleared so that each begin() brings exactly one runOnce().
            m_runRequested = false;
        }
        runOnce();
    }
    // What the caller left unpainted goes here, on the thread that made it.
    std::unique_lock lock(m_mutex);
    std::vector<TPrintedPage> painted;
    painted.swap(m_painted);
    std::deque<Event> events;
    events.swap(m_events);
    std::deque<std::vector<Work>> work;
    work.swap(m_work);
    lock.unlock();
}

void TLayoutThread::runOnce()
{
    // The maker and every page it lays out live and die on this thread.
    std::optional<TPageMaker> maker;
    try {
        // The page callback may block in emitEvent until there is room; the problem callback
        // ignores its result.
        maker.emplace(
            m_page,
            [this](const TPrintedPage &page) {
                Event event;
                event.page = page;
                return emitEvent(std::move(event), true);
            },
            [this](const TMergeProblem &problem) {
                Event event;
                event.problem = problem;
                emitEvent(std::move(event), false);
            });
        bool ended = false;
        while (!ended) {
            std::vector<Work> batch;
            {
                std::unique_lock lock(m_mutex);
                for (;;) {
                    dropPainted(lock);
                    if (m_abort || !m_work.empty())
                        break;
                    m_toLayout.wait(
                        lock, [&] { return m_abort || !m_work.empty() || !m_painted.empty(); });
                }
                // An abort ends the run without finishing pages.
                if (m_abort)
                    break;
                batch = std::move(m_work.front());
                m_work.pop_front();
            }
            m_toPaint.notify_one();
            std::vector<TDocument> laidOut;
            for (Work &work : batch) {
                {
                    std::lock_guard lock(m_mutex);
                    // Checked for each item, so a long batch stops between copies.
                    ended = m_abort;
                    ++m_layingOut;
                }
                if (ended)
                    break;
                // A copy's merge problems come out before anything its layout reports.
                for (const TMergeProblem &problem : std::as_const(work.problems)) {
                    Event event;
                    event.problem = problem;
                    emitEvent(std::move(event), false);
                }
                // finish() always adds its item last, so nothing in the batch follows it.
                if (work.finish) {
                    if (work.finishPages)
                        maker->finish();
                    ended = true;
                    break;
                }
                if (work.addCopy)
                    maker->add(work.copy, work.labelRecords, work.record);
                // Copies that were not added are also handed back, so that every copy is destroyed
                // on the caller's side.
                laidOut.push_back(std::move(work.copy));
            }
            std::lock_guard lock(m_mutex);
            std::move(laidOut.begin(), laidOut.end(), std::back_inserter(m_laidOut));
        }
    } catch (...) {
        std::lock_guard lock(m_mutex);
        // Any exception from the maker ends the run; finish() raises it once the events are
        // drained.
        m_error = std::current_exception();
    }
    // The maker is destroyed before m_done is set, so finish() returns only after it is gone from
    // this thread.
    maker.reset();
    {
        std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_toPaint.notify_all();
}

int defaultMergeThreads()
{
    // At most two threads are used, and one on a single core.
    return QThread::idealThreadCount() >= 2 ? 2 : 1;
}
