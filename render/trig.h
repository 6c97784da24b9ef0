// Sine and cosine of a float, correctly rounded to float, for the camera. Built from plain IEEE
// double operations only, so every C library and CPU gives the same bits: the double library
// functions rounded once more are wrong where their result lands on a float midpoint.
#pragma once

// Correctly rounded for |a| <= 2^20 (the camera's arguments stay below 2^18); beyond that, the
// double-precision library value rounded to float. NaN and infinities give NaN.
float SinCorrectlyRounded(float a);
float CosCorrectlyRounded(float a);
