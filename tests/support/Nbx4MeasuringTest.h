#pragma once
// A fresh program-wide object with the editor-window fakes installed, and a measuring graphics in
// millimetres made current, as the editor window provides one, so that symbols build their paths.

#include "Nbx4.Basic.CurrGraphics.h"
#include "Nbx4FakeServices.h"

#include <memory>

class Nbx4MeasuringTest : public Nbx4FakeServicesTest
{
protected:
    IGPGraphics Graphics;
    std::unique_ptr<TNbx4CurrGraphicsGuard> Guard;

    void SetUp() override
    {
        Nbx4FakeServicesTest::SetUp();
        Graphics = std::make_shared<TGPGraphics>();
        Graphics->SetPageUnit(UnitMillimeter);
        Guard = std::make_unique<TNbx4CurrGraphicsGuard>(Graphics);
    }
    void TearDown() override
    {
        Guard.reset();
        Graphics.reset();
        Nbx4FakeServicesTest::TearDown();
    }
};
