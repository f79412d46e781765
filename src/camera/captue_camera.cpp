/*
 * Turns key presses and taps into the states of the hand-held camera, while the crouch, the zoom
 * and the photograph itself run in other methods of the class. OnFrame polls the keys and the clip
 * player; the flags UpDown, canv, yescam and prosmotr carry the state from one frame to the next.
 * E starts a clip in RaiseOrLower, and a later frame that finds the raise ended shows the overlay
 * and sets yescam, which Shoot, OnTapEntry and the zoom-in wait for. The viewer and the overlay
 * replace each other on screen through Choose and CloseViewer.
 */
#include "camera/captue_camera.h"

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/services/input.h"

namespace game {

namespace {
constexpr platform::Color kFlashOn{1, 1, 1, 1};
constexpr platform::Color kFlashOff{1, 1, 1, 0.3f};

// The reference leads into the image's own UiRect, so assigning through it moves the image. The
// image must be set and its entity must carry a UiRect.
platform::UiRect& RectOf(const platform::Ref<platform::Image>& image) { return *image->GetComponent<platform::UiRect>(); }
}  // namespace

void CaptueCamera::OnFrame() {
  platform::Input& in = world().input();
  if (prosmotr == 1) ViewerKeys();
  MenuKeys();
  if (in.GetKeyDown("R")) Shoot();
  // Hides the prop once no clip runs. This stands before the E key is handled, so the hiding never
  // follows a clip started in the same frame.
  if (!CamAnimation->IsPlaying()) CameraObject->SetActive(false);
  // Must come before the E check. If E lowered the camera in the frame its raise ended while canv
  // was still 1, this block would then bring the overlay back and set yescam during the lowering.
  // NameAnimUpCam has to name the clip in animClipUp, or the wait ends while the raise is still
  // playing.
  if (canv == 1 && !CamAnimation->IsPlaying(NameAnimUpCam)) {
    canvasObject->SetActive(true);
    canv = 0;
    yescam = 1;
  }
  if (in.GetKeyDown("E") && prosmotr == 0 && !CamAnimation->IsPlaying()) RaiseOrLower();
}

void CaptueCamera::ViewerKeys() {
  platform::Input& in = world().input();
  if (in.GetKeyDown("RightArrow")) ShowFirstPhoto(NumI + 1, +1);
  if (in.GetKeyDown("LeftArrow")) ShowFirstPhoto(NumI - 1, -1);
  if (in.GetKeyDown("UpArrow") || in.GetKeyDown("DownArrow")) CloseViewer();
}

// Undoes what Choose did for entry 1. NumI keeps its value, so the next opening starts from the
// photograph last shown.
void CaptueCamera::CloseViewer() {
  canvasPhotoObject->SetActive(false);
  canvasObject->SetActive(true);
  prosmotr = 0;
}

// The overlay goes off and the flash on before the routine starts, because TakePhotograph captures
// the screen at the end of this same frame. That routine shows the overlay again and puts the
// light out, whether or not the save worked.
void CaptueCamera::Shoot() {
  if (yescam != 1) return;
  canvasObject->SetActive(false);
  if (vsrich == 1) SpotLight->SetActive(true);
  _AudioSource->PlayOneShot(clipClipShot);
  StartRoutine(TakePhotograph());
}

void CaptueCamera::Choose() {
  _AudioSource->PlayOneShot(clipCamBut);
  if (NumBut == 0) {
    vsrich = vsrich == 1 ? 0 : 1;
    IconFlash->color = vsrich == 1 ? kFlashOn : kFlashOff;
  } else if (NumBut == 1) {
    canvasObject->SetActive(false);
    // Searches from NumI itself, so the photograph last shown comes up again, or the next filled
    // slot if that one is empty. The result is ignored: with nothing found the viewer still opens,
    // its picture unchanged.
    ShowFirstPhoto(NumI, +1);
    canvasPhotoObject->SetActive(true);
    prosmotr = 1;
  }
}

// A tap on a menu entry selects it and chooses it, as Up or Down and Return
// would; the tap on the shutter is the R key.
void CaptueCamera::OnTapEntry(int entry) {
  // Entries other than 0 and 1 are dropped here because NumBut must stay in that range for Choose
  // and MoveSelectionFrame to act on it.
  if (yescam != 1 || prosmotr == 1 || (entry != 0 && entry != 1)) return;
  NumBut = entry;
  MoveSelectionFrame();
  Choose();
}

void CaptueCamera::OnTapViewer() {
  // Without the test, a tap with no viewer open would switch the overlay on even while the camera
  // is down.
  if (prosmotr == 1) CloseViewer();
}

void CaptueCamera::MenuKeys() {
  platform::Input& in = world().input();
  if (in.GetKeyDown("Return")) Choose();
  if (in.GetKeyDown("UpArrow")) {
    _AudioSource->PlayOneShot(clipCamBut);
    // Wraps within the two entries: from 1, Up gives 2 and so 0; from 0, Down gives -1 and so 1.
    NumBut = NumBut + 1 >= 2 ? 0 : NumBut + 1;
    MoveSelectionFrame();
  }
  if (in.GetKeyDown("DownArrow")) {
    _AudioSource->PlayOneShot(clipCamBut);
    NumBut = NumBut - 1 <= -1 ? 1 : NumBut - 1;
    MoveSelectionFrame();
  }
}

void CaptueCamera::MoveSelectionFrame() {
  if (NumBut == 0) RectOf(ImageBorder).anchoredPosition = RectOf(IconFlash).anchoredPosition;
  if (NumBut == 1) RectOf(ImageBorder).anchoredPosition = RectOf(IconPhoto).anchoredPosition;
}

// Stops at either end without wrapping. With slots [A, empty, B] and NumI 0, Right starts at 1,
// skips it, shows B and sets NumI to 2; Right again starts at 3, finds nothing and leaves picture
// and NumI alone. A step of 0 would loop forever on an empty slot.
bool CaptueCamera::ShowFirstPhoto(int from, int step) {
  for (int i = from; i >= 0 && i < static_cast<int>(sprites.size()); i += step) {
    if (!sprites[static_cast<size_t>(i)]) continue;
    ImageShowPhoto->picture = sprites[static_cast<size_t>(i)].texture;
    NumI = i;
    return true;
  }
  return false;
}

void CaptueCamera::RaiseOrLower() {
  _AudioSource->PlayOneShot(clipCameraUpDown);
  std::string clip;
  if (UpDown == 1) {
    CameraObject->SetActive(true);
    canvasObject->SetActive(false);
    // Cleared as the lowering starts, so shooting and zooming in end at once; after a raise it is
    // set only when the clip has ended.
    yescam = 0;
    // Resets the view in one step, where Zoom would widen it gradually.
    _Camera->fieldOfView = kWideView;
    clip = animClipDown;
  } else if (UpDown == 0) {
    CameraObject->SetActive(true);
    clip = animClipUp;
    canv = 1;
  }
  CamAnimation->Play(clip);
  // Flips last, since the branches above read the old value: 0 becomes 1 after a raise, and 1
  // becomes 0 after a lowering.
  UpDown = UpDown + 1 >= 2 ? 0 : UpDown + 1;
}

void CaptueCamera::Describe(platform::TypeBuilder<CaptueCamera>& t) {
  using C = CaptueCamera;
  using platform::AssetKind;
  t.Doc("The hand-held photo camera: raise (E), shoot (R), flash and viewer menu, zoom (right mouse), crouch (left Control).");
  t.Field("CamAnimation", &C::CamAnimation, "Plays the camera prop's raise and lower clips.").Required();
  t.Field("_Camera", &C::_Camera, "The view whose field of view zooms.").Required();
  t.Field("animClipUp", &C::animClipUp, "Raise clip of CamAnimation.");
  t.Field("animClipDown", &C::animClipDown, "Lower clip of CamAnimation.");
  t.Field("UpDown", &C::UpDown, "Set by code: 0 when the next E raises, 1 when it lowers.").State();
  t.Field("canv", &C::canv, "Set by code: 1 while a raise plays and the overlay waits for its end.").State();
  t.Field("yescam", &C::yescam, "Set by code: 1 while the camera is up, ready to shoot and zoom.").State();
  t.Field("vsrich", &C::vsrich, "Set by code: the flash, 0 off, 1 on.").State();
  t.Field("prosmotr", &C::prosmotr, "Set by code: 1 while the photo viewer is open.").State();
  t.Field("NumI", &C::NumI, "Set by code: slot of the photograph shown in the viewer.").State();
  t.Field("CameraObject", &C::CameraObject, "The camera prop, shown while its clips play.").Required();
  t.Field("canvasObject", &C::canvasObject, "The camera's overlay: viewfinder, zoom bar and menu.").Required();
  t.Field("canvasPhotoObject", &C::canvasPhotoObject, "The photo viewer.").Required();
  t.Field("SpotLight", &C::SpotLight, "The flash light, shown while a photograph is taken with the flash on.").Required();
  t.Field("NameAnimUpCam", &C::NameAnimUpCam, "Name of the raise clip: the overlay shows when it has ended.");
  t.Field("SpeedField", &C::SpeedField, "Zoom speed, degrees of field of view per second.");
  t.Field("ImageLineWT", &C::ImageLineWT, "Zoom bar: its width grows as the view narrows.").Required();
  t.Field("ImageShowPhoto", &C::ImageShowPhoto, "The viewer's picture.").Required();
  t.Field("IconFlash", &C::IconFlash, "Menu entry 0, the flash: faint while off.").Required();
  t.Field("IconPhoto", &C::IconPhoto, "Menu entry 1, the viewer.").Required();
  t.Field("ImageBorder", &C::ImageBorder, "The menu's selection frame, placed on the selected entry.").Required();
  // The list's length is the viewer's capacity: photographs go into existing slots and none are
  // added.
  t.Field("sprites", &C::sprites, "Photograph slots of the viewer, one null each; as many as the viewer holds.");
  t.Field("NumBut", &C::NumBut, "Set by code: the selected menu entry, 0 flash, 1 viewer.").State();
  t.Field("_AudioSource", &C::_AudioSource, "Plays the camera's sounds.").Required();
  t.Field("_AudioSourceZoom", &C::_AudioSourceZoom, "Plays the zoom motor.").Required();
  t.Field("clipCameraUpDown", &C::clipCameraUpDown, "Sound of raising and lowering.").Names(AssetKind::Sound);
  t.Field("clipClipShot", &C::clipClipShot, "Shutter sound.").Names(AssetKind::Sound);
  t.Field("clipCamBut", &C::clipCamBut, "Menu button sound.").Names(AssetKind::Sound);
  t.Field("clipCamZoom", &C::clipCamZoom, "Zoom motor sound.").Names(AssetKind::Sound);
  t.Field("stZ", &C::stZ, "Set by code: 1 once the zoom sound started for this zoom-in.").State();
  t.Field("stZ2", &C::stZ2, "Set by code: 1 once the zoom sound started for this zoom-out.").State();
  t.Field("_CharacterController", &C::_CharacterController, "The player's capsule, lowered while left Control is held.").Required();
  t.Field("CountScreen", &C::CountScreen, "Set by code: photographs taken so far (stored as \"CountScreen\").").State();
  // These three can be reached without a key press, so each tests yescam or prosmotr for itself.
  t.Method("OnTapEntry", &C::OnTapEntry);
  t.Method("Shoot", &C::Shoot);
  t.Method("OnTapViewer", &C::OnTapViewer);
}

}  // namespace game
