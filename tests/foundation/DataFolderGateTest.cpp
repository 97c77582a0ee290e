#include "foundation/DataFolderGate.h"

#include <gtest/gtest.h>

using namespace corvane;

// Holds nest (a restore's hold hands over to the reload's): the gate is free, and says so once, only when
// the last hold has gone; busy answers name the operation that took it first.
TEST(DataFolderGate, IsFreeOnlyWhenTheLastHoldHasGoneAndNamesTheFirstOperation)
{
    DataFolderGate gate;
    int released = 0;
    QObject::connect(&gate, &DataFolderGate::released, [&released] { ++released; });
    EXPECT_FALSE(gate.isHeld());

    DataFolderGate::Hold restore = gate.hold(QStringLiteral("a restore"));
    DataFolderGate::Hold reload = gate.hold(QStringLiteral("the reload of the program"));
    EXPECT_TRUE(gate.isHeld());
    EXPECT_EQ(gate.operation(), QStringLiteral("a restore"));
    EXPECT_TRUE(gate.busyMessage().contains(QStringLiteral("a restore is running")));

    restore.release();
    restore.release();
    EXPECT_TRUE(gate.isHeld()) << "a hold released twice counts once";
    EXPECT_EQ(released, 0);

    DataFolderGate::Hold handedOn = std::move(reload);
    EXPECT_FALSE(reload.holds());
    EXPECT_TRUE(gate.isHeld());
    handedOn = DataFolderGate::Hold();
    EXPECT_FALSE(gate.isHeld());
    EXPECT_EQ(released, 1);
    EXPECT_TRUE(gate.operation().isEmpty());
}
