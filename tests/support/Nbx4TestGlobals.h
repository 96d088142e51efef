#pragma once
// Gives each test a fresh program-wide object and resets it afterwards.

#include "Nbx4.Basic.Globals.h"

#include <gtest/gtest.h>

class Nbx4GlobalsTest : public ::testing::Test
{
protected:
    void SetUp() override { Nbx4Globals_Reset(); }
    void TearDown() override { Nbx4Globals_Reset(); }
};
