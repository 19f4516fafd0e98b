/*
 * Checks a Queue: rows that are read and written through one buffer of fields, with a pointer to
 * the current row. Get and Find bring a row into the buffer, and Put writes the buffer back to the
 * row under the pointer. Inspect visits the rows without disturbing either.
 */
#include "runtime/queue.h"

#include <gtest/gtest.h>

namespace pravu {
namespace {

struct Items : Queue {
  Items() : Queue("QIT") {}
  Text NOMBRE{*this, "NOMBRE", 4};
  Long ORDEN{*this, "ORDEN"};
};

class Queues : public testing::Test {
 protected:
  Queues() {
    for (const auto& [name, order] : {std::pair{"b", 10}, {"C", 9}, {"a", 10}}) {
      QIT.NOMBRE = name;
      QIT.ORDEN = order;
      QIT.Add();
    }
  }

  std::string Names() {
    std::string names;
    QIT.Inspect([&] { names += QIT.NOMBRE.AsText(); });
    return names;
  }

  Items QIT;
};

TEST_F(Queues, LookingAroundLeavesTheBufferAndThePointer) {
  ASSERT_TRUE(QIT.Find(QIT.NOMBRE, "C"));
  QIT.NOMBRE = "x";
  EXPECT_FALSE(QIT.Find(QIT.NOMBRE, "c"));
  EXPECT_FALSE(QIT.Get(3));
  EXPECT_THROW(QIT.Inspect([] { throw std::runtime_error("stop"); }), std::runtime_error);
  // Find left the pointer on row 1, and neither the failed searches nor the throw moved it, so x
  // replaces C. Find minds the case: "c" is not "C".
  QIT.Put();
  EXPECT_EQ(Names(), "bxa");
}

TEST_F(Queues, SortingIsStableAndThePointerFollowsItsRow) {
  QIT.Get(0);
  QIT.Sort(QIT.ORDEN);
  // The 9 of C goes first, while b and a, both with 10, keep their order; b moves from row 0 to
  // row 1 and the pointer with it.
  EXPECT_EQ(Names(), "Cba");
  EXPECT_EQ(QIT.Pointer(), 1);
  QIT.Sort(QIT.ORDEN, Direction::Descending);
  EXPECT_EQ(Names(), "baC");
  QIT.Sort(QIT.NOMBRE);
  // Case is ignored here, since by character codes C would come before a.
  EXPECT_EQ(Names(), "abC");
}

// A window keeps the rows as it opened and puts them back after another user's change: a value that another tool
// stored beyond what its field holds comes back whole, not as what the field could hold.
TEST_F(Queues, RowsPutBackKeepWhatTheirFieldsCouldNotHold) {
  QIT.Get(1);
  QIT.NOMBRE.SetWhole("LARGO");
  QIT.ORDEN.SetWhole("9223372036854775807");
  QIT.Put();
  const std::vector<Queue::Row> kept = QIT.Rows();
  QIT.Free();
  QIT.SetRows(kept);
  ASSERT_TRUE(QIT.Get(1));
  EXPECT_EQ(QIT.NOMBRE.AsText(), "LARGO");
  EXPECT_EQ(QIT.ORDEN.AsText(), "9223372036854775807");
  ASSERT_TRUE(QIT.Get(0));
  // Reading a row that fits must end the misfit left in the buffer by the row before.
  EXPECT_FALSE(QIT.NOMBRE.IsMisfit());
  EXPECT_EQ(Names(), "bLARGOa");
}

TEST_F(Queues, OnlyChangesMoveTheRevision) {
  const auto revision = QIT.Revision();
  Names();
  EXPECT_EQ(QIT.Revision(), revision);
  QIT.ForEach([&] {
    QIT.NOMBRE = "z";
    QIT.Put();
  });
  EXPECT_EQ(Names(), "zzz");
  EXPECT_NE(QIT.Revision(), revision);
}

TEST_F(Queues, AFreedQueueHasNoRowToPut) {
  QIT.Free();
  QIT.Put();
  EXPECT_TRUE(QIT.IsEmpty());
  EXPECT_TRUE(QIT.NOMBRE.IsBlank());
  EXPECT_FALSE(QIT.Pointer());
}

}  // namespace
}  // namespace pravu
