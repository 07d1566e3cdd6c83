// The scope guards used as they must be, and, under one MISUSE_ definition, an unnamed one that
// would end on the spot: the build of that variant must fail on the guard.
#include "platform/dataset/DataSet.h"
#include "platform/db/Connection.h"

void guardsUsedRight(ds::DataSet* dataSet, db::Connection& connection)
{
    const ds::ControlsDisabled quiet(dataSet);
    const ds::RowPeek peek(*dataSet, 1);
    db::Transaction transaction(connection);
    transaction.commit();
#if defined(MISUSE_CONTROLS_DISABLED)
    ds::ControlsDisabled{dataSet};
#elif defined(MISUSE_ROW_PEEK)
    ds::RowPeek{*dataSet, 1};
#elif defined(MISUSE_TRANSACTION)
    db::Transaction{connection};
#endif
}
