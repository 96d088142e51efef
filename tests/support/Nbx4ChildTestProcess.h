#pragma once
// The environment of a child process that runs one test of the same test program: the parent's,
// without googletest's own variables. Inherited, they would make the child run something else: under
// sharding (GTEST_TOTAL_SHARDS, GTEST_SHARD_INDEX) only its shard of the one test its filter leaves,
// often none at all; with GTEST_OUTPUT it would write its report over the parent's; GTEST_REPEAT or
// GTEST_SHUFFLE would repeat or reorder it. The child's own flags come on its command line.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

inline QProcessEnvironment Nbx4ChildTestEnvironment()
{
    QProcessEnvironment AEnv = QProcessEnvironment::systemEnvironment();
    const QStringList ANames = AEnv.keys();
    for (const QString &AName : ANames)
        if (AName.startsWith(QLatin1String("GTEST_"))) AEnv.remove(AName);
    return AEnv;
}
