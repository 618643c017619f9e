/*
 * Binds objects under interfaces through the writable storage and reads them back through the
 * read-only one, so both must share their bindings.
 */
#include "catalogue/data_storage.h"

#include "tests/support/test_world.h"

namespace tavrik {
namespace {

// Virtual inheritance leaves Belongings a single IDataStorageRead base, although it implements
// both interfaces.
struct IPurseRead : virtual IDataStorageRead {};
struct IMedalsRead : virtual IDataStorageRead {};
struct Belongings : IPurseRead, IMedalsRead {
    void Dispose() override {}
};

TEST(DataStorageTest, GivesTheLastObjectBoundUnderExactlyThatInterface) {
    const auto latest = std::make_shared<Belongings>();
    WritableDataStorage::Instance().Bind<IPurseRead>(std::make_shared<Belongings>());
    WritableDataStorage::Instance().Bind<IPurseRead>(latest);

    EXPECT_EQ(ReadOnlyDataStorage::Instance().Get<IPurseRead>(), latest);
    // Belongings also implements IMedalsRead, but it was bound as IPurseRead, and only that
    // binding counts.
    EXPECT_THROW(ReadOnlyDataStorage::Instance().Get<IMedalsRead>(), std::out_of_range);
}

}  // namespace
}  // namespace tavrik
