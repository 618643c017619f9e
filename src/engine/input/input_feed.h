#pragma once

#include "engine/input/input.h"

/// Where input comes in: from the window, the driver and tests alike. It shows in Input from the next frame on, in
/// order.
///
/// On a handheld the left button is finger 0. With Ctrl held it is two fingers on either side of a point, so that
/// dragging sideways twists and dragging up or down pinches; with Ctrl and Shift the two move together.
namespace tavrik::InputFeed {

/// For a key that is already down this is a repeat, which only types.
void Press(KeyCode key);
void Release(KeyCode key);
void Type(std::string text);

void MoveMouse(Vector2 position);
/// For a locked cursor.
void MoveMouseBy(Vector2 delta);
void TurnWheel(Vector2 notches);
void SetMouseInWindow(bool isInside);

/// Lands or moves a finger. The mouse uses the ids 0 and 1.
void PutFinger(int fingerId, Vector2 position);
void LiftFinger(int fingerId);
/// An id that no other finger has had.
int NewFingerId();
/// On a handheld, plays a two-finger pinch around the mouse over the next frames. Positive spreads the fingers.
void Pinch(float notches);

/// Lets go of every key and cancels every finger, as when the window loses focus.
void ReleaseAll();

}  // namespace tavrik::InputFeed
