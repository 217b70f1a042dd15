// Flying books and book shelves: a shelf releases a book; the book takes
// off, flies a high arc to a random route point, lands, waddles along route
// edges with its covers flapping, and takes off again whenever a player or
// another object comes into its box. It can be shot or captured; when it dies
// it bursts into cover pieces.
//
// Build constants (compile definitions of the level):
//   BOOK_SHELF_BOOK_TYPE  the type of the book a shelf releases (5 in level 15). Required.
#pragma once

#include "framework/framework.h"

// Loads the flap frames, the debris pieces and the sounds; the caller has
// selected "Spooky\L14L15".
void InitBookModule();
// Returns 99 on the frame the book bursts and frees itself, else 0.
i32 FlyingBookBehaviour(LevelObject* o);
// Always 0.
i32 BookShelfBehaviour(LevelObject* o);
