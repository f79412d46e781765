#pragma once
// CaptueCamera: the hand-held photo camera, driven from the keyboard.
//   E            raises or lowers the camera prop (its clips must end first)
//   R            takes a photograph while the camera is up
//   Up / Down    moves the two-entry menu (0 flash, 1 viewer); in the viewer
//                they close it first
//   Return       toggles the flash or opens the viewer
//   Left / Right browse the photographs in the viewer
//   right mouse  zooms in while the camera is up (field of view down to 30);
//                released, the view widens back to 60
//   left Control held lowers the capsule to 1.0 at 0.8 a second; released,
//                it is 1.8 again (and without it the capsule is left to
//                the on-screen Crouch and Stand buttons)
// On a touch screen the overlay's entries are buttons too: a tap on an entry
// selects and chooses it (OnTapEntry 0 flash, 1 viewer), a tap on the
// shutter is R (Shoot) and a tap on the open viewer closes it.
// Photographs are "IMG_n.png" in the data folder (photo_files.h); their
// count is the stored key "CountScreen". At the first frame the photographs
// taken so far fill the viewer's slots (`sprites`) by number; one that is
// missing or unreadable leaves its slot empty, and those numbered beyond the
// slots stay on disk only, as do new ones when every slot is full.
#include <string>
#include <vector>

#include "camera/photo_sprite.h"
#include "platform/core/script.h"
#include "platform/physics/physics.h"
#include "platform/services/animation.h"
#include "platform/services/audio.h"
#include "platform/services/render.h"
#include "platform/services/ui.h"

namespace game {

class CaptueCamera : public platform::Script {
 public:
  platform::Ref<platform::ClipPlayer> CamAnimation;
  platform::Ref<platform::Camera> _Camera;
  std::string animClipUp;
  std::string animClipDown;
  int UpDown = 0;
  int canv = 0;
  int yescam = 0;
  int vsrich = 0;
  int prosmotr = 0;
  int NumI = 0;
  platform::Ref<platform::Entity> CameraObject;
  platform::Ref<platform::Entity> canvasObject;
  platform::Ref<platform::Entity> canvasPhotoObject;
  platform::Ref<platform::Entity> SpotLight;
  std::string NameAnimUpCam;
  float SpeedField = 0;
  platform::Ref<platform::Image> ImageLineWT;
  platform::Ref<platform::Image> ImageShowPhoto;
  platform::Ref<platform::Image> IconFlash;
  platform::Ref<platform::Image> IconPhoto;
  platform::Ref<platform::Image> ImageBorder;
  std::vector<PhotoSprite> sprites;
  int NumBut = 1;
  platform::Ref<platform::AudioSource> _AudioSource;
  platform::Ref<platform::AudioSource> _AudioSourceZoom;
  std::string clipCameraUpDown;
  std::string clipClipShot;
  std::string clipCamBut;
  std::string clipCamZoom;
  int stZ = 0;
  int stZ2 = 0;
  platform::Ref<platform::CharacterCapsule> _CharacterController;
  int CountScreen = 0;

  void OnStart() override;
  void OnFrame() override;
  void OnAfterFrame() override;

  void OnTapEntry(int entry);
  void Shoot();  // R: a photograph, while the camera is up
  void OnTapViewer();

  static void Describe(platform::TypeBuilder<CaptueCamera>& t);

 private:
  static constexpr float kWideView = 60;  // field of view, degrees, when not zoomed
  // The viewer's keys, the menu's keys, the shutter and the raise key.
  void ViewerKeys();
  void MenuKeys();
  void RaiseOrLower();
  void Choose();  // Return: the selected entry's action
  void CloseViewer();
  // Held low while left Control is held; with the player's crouch toggle,
  // each press of it turns the crouch over.
  void Crouch(float dt);
  bool crouchLatched_ = false;
  void Zoom(float dt);
  void RestartZoomSound();
  void MoveSelectionFrame();
  // The first non-empty slot from `from` on in steps of `step` (+1 or -1);
  // shown in the viewer and made NumI when found.
  bool ShowFirstPhoto(int from, int step);
  platform::Routine TakePhotograph();
  void LoadPhotographs();
  void PutInFirstEmptySlot(std::shared_ptr<const platform::Picture> picture);
};

}  // namespace game
