#include "Allocator.h"

#include <QTest>

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// The C library keeps what a sheet freed for the next one instead of handing it back.
class TestAllocator : public QObject
{
    Q_OBJECT
private slots:
    void freedMemoryStaysInTheHeap();
};

void TestAllocator::freedMemoryStaysInTheHeap()
{
#if defined(__GLIBC__)
    keepFreedMemoryForReuse();
    // As large as a PDF page's compression buffers: by default mapped on its own and handed
    // back when freed, or trimmed off the heap's top.
    constexpr size_t Size = 16 * 1024 * 1024;
    void *block = std::malloc(Size);
    QVERIFY(block);
    std::memset(block, 1, Size);
    std::free(block);
    const struct mallinfo2 info = mallinfo2();
    QVERIFY2(info.fordblks >= Size, qPrintable(QString::number(qulonglong(info.fordblks))));
#else
    QSKIP("the thresholds are the GNU C library's");
#endif
}

QTEST_MAIN(TestAllocator)
#include "tst_allocator.moc"
