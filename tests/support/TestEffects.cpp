/*
 * Hands the fields of two test effects to a FieldVisitor by name and registers both classes, so
 * content loading can be tried without the game's own effects.
 */
#include "tests/support/TestEffects.h"

// A visitor reaches only what is listed here, so a new member needs its own line.
void Test_SpinEvent_Shapes::VisitFields(FieldVisitor& fields) {
    fields.Field("SelfEffect", SelfEffect);
    fields.Field("NearItems", NearItems);
    fields.Field("AddGold", AddGold);
    fields.Field("Percent", Percent);
    fields.Field("Remove_Self_Flag", Remove_Self_Flag);
    fields.Field("Label", Label);
    fields.Field("Counts", Counts);
    fields.Field("Weights", Weights);
    fields.Field("Lines", Lines);
    fields.Field("Gold", Gold);
}

void Test_Treasure_SpinEvent::VisitFields(FieldVisitor& fields) {
    fields.Field("PlusGold", PlusGold);
}

EffectRegistry MakeTestEffectRegistry() {
    EffectRegistry registry;
    registry.Add<Test_SpinEvent_Shapes>();
    registry.Add<Test_Treasure_SpinEvent>();
    return registry;
}
