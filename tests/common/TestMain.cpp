// The main of every test executable: GDI+ runs for the whole test run, as it does in the program.
#include <gtest/gtest.h>

#include "platform/gdiplus/GdiplusSession.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  TGdiplusSession gdiplus;
  return RUN_ALL_TESTS();
}
